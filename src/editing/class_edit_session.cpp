/*
 * ClassEditSession turns two-click gestures on one class's week and pending column into timetable
 * edits. A first click checks the cell, stores it in first_ and, through highlightTargets, fills
 * verdicts_ with a verdict for every other cell; display, why, tooltip and explain only read that
 * list. A second click drops the selection and hands both cells to ApplyClassClick, wrapped as an
 * undo step. Week-to-week moves go through recordMove, which also keeps a MoveAnimation; moves to
 * or from the pending column go through recordAsOneStep with a text label. Undo, redo and reset
 * all end by clearing the selection.
 */
#include "editing/class_edit_session.h"

#include "common/text_format.h"
#include "editing/block_moves.h"
#include "editing/click_moves.h"
#include "editing/pending_column.h"
#include "editing/pending_placement.h"
#include "editing/pin_lessons.h"
#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "reports/conflict_check.h"
#include "rules/counting.h"
#include "rules/hand_checks.h"
#include "rules/merged_lessons.h"
#include "rules/pending_area.h"
#include "rules/pending_transfer.h"
#include "rules/silent_prompter.h"
#include "rules/slot_check.h"

#include <algorithm>

namespace kestrin {

namespace {

constexpr const char* kPlacePendingLabel = "待排课自动放入";

}  // namespace

ClassEditSession::ClassEditSession(SchoolModel& model, Prompter& prompter) : model_(model), prompter_(prompter) {}

// The selection is dropped before the lookup, so even an unknown name leaves no lesson selected,
// and no class selected either.
bool ClassEditSession::selectClass(std::string_view name) {
    resetClicks();
    if (!model_.FindClass(name)) {
        className_.clear();
        return false;
    }
    className_ = std::string(name);
    return true;
}

// The class is looked up by name on each call, so a class removed from the model yields null here.
SchoolClass* ClassEditSession::currentClass() const {
    return className_.empty() ? nullptr : model_.FindClass(className_);
}

std::string ClassEditSession::undoButtonText() const { return Format("撤销(%d)", history_.count()); }

// At least the shown periods, and one row more than the filled ones so a free row shows, but never
// more than kPendingSlots: 8 shown periods with 3 filled gives 8; with 8 filled it gives 9.
int ClassEditSession::pendingRows() const {
    const SchoolClass* c = currentClass();
    const int filled = c ? PendingCount(*c) : 0;
    return std::min(kPendingSlots, std::max(ShownPeriods(model_.info), filled + 1));
}

bool ClassEditSession::inGrid(EditCell cell) const {
    if (cell.isPending()) return cell.pendingRow <= pendingRows();
    // Week cells count only inside the shown days and periods.
    return cell.day >= 1 && cell.day <= ShownDays(model_.info) && cell.period >= 1 &&
           cell.period <= ShownPeriods(model_.info);
}

std::string ClassEditSession::cellText(EditCell cell) const {
    const SchoolClass* c = currentClass();
    // No class or a cell outside the grid reads as "".
    if (!c || !inGrid(cell)) return {};
    return cell.isPending() ? PendingAtRow(*c, cell.pendingRow) : c->timetable.at(cell.day, cell.period);
}

void ClassEditSession::resetClicks() {
    clicks_ = 0;
    first_.reset();
    verdicts_.clear();
}

void ClassEditSession::cancel() { resetClicks(); }

void ClassEditSession::refreshSelection() {
    const SchoolClass* c = currentClass();
    // The selection goes when the class is gone, the selected cell is no longer in the grid (fewer
    // shown days or rows), or its pending row has been emptied; otherwise the verdicts are judged
    // again against the changed model.
    if (!c || !first_ || !inGrid(*first_) || (first_->isPending() && cellText(*first_).empty()))
        resetClicks();
    else
        highlightTargets(*c);
}

void ClassEditSession::reset() {
    resetClicks();
    history_.clear();
    animation_.reset();
}

ClickOutcome ClassEditSession::click(int day, int period) { return clickCell(EditCell::slot(day, period)); }
ClickOutcome ClassEditSession::clickPending(int row) { return clickCell(EditCell::pending(row)); }

ClickOutcome ClassEditSession::clickCell(EditCell cell) {
    if (!currentClass()) {
        prompter_.inform(kSelectClassFirst, kReminderTitle);
        return ClickOutcome::Ignored;
    }
    if (!inGrid(cell)) return ClickOutcome::Ignored;
    // clicks_ is set to 1 only by firstClick and to 0 by resetClicks, so it is 0 or 1 and its
    // parity chooses the step.
    return clicks_ % 2 == 0 ? firstClick(cell) : secondClick(cell);
}

ClickOutcome ClassEditSession::firstClick(EditCell cell) {
    SchoolClass& c = *currentClass();
    const std::string text = cellText(cell);
    // The cell is taken as the selection first; each refusal below undoes it with resetClicks.
    clicks_ = 1;
    first_ = cell;
    // A block's lesson is fixed, yet movable as the whole block.
    if (!cell.isPending() && !IsOpen(c.slotState.at(cell.day, cell.period)) &&
        !BlockAtClassCell(model_, c, cell.dayPeriod())) {
        // Pinned or restricted week cells are refused, unless they hold a block's lesson; the
        // answer to the box is not read.
        prompter_.askOkCancel(IsPinned(c, cell.day, cell.period) ? FixedLessonClickText(c, cell.day, cell.period)
                                                                 : std::string("你点击的节次限制排课，不能参与调课"),
                              kReminderTitle);
        resetClicks();
        return ClickOutcome::Cancelled;
    }
    // An empty pending row has nothing to move; an empty open week cell, by contrast, is selected
    // like any other.
    if (cell.isPending() && text.empty()) {
        resetClicks();
        return ClickOutcome::Ignored;
    }
    highlightTargets(c);
    return ClickOutcome::Selected;
}

ClickOutcome ClassEditSession::secondClick(EditCell b) {
    const EditCell a = *first_;
    SchoolClass& c = *currentClass();
    if (a == b) {  // the same cell again drops the selection
        resetClicks();
        return ClickOutcome::Cancelled;
    }
    // A copy of the name, so the edit receives a string that lives apart from the class it
    // changes.
    const std::string name = c.name;
    auto apply = [&] { return ApplyClassClick(model_, name, a, b, prompter_, rules_); };
    // Read before the edit, since afterwards the cell may hold another lesson; the labels below
    // name the lesson that moved.
    const std::string textA = cellText(a);
    // The selection ends before the step is told to the views, which would
    // otherwise weigh the old selection's targets over the changed week.
    resetClicks();
    bool changed = false;
    // Week to week keeps a MoveRecord, moves to or from the pending column get a labelled step,
    // and pending to pending is applied with no undo step at all.
    if (!a.isPending() && !b.isPending())
        changed = recordMove(c, a, b, apply);
    else if (a.isPending() && !b.isPending())
        changed =
            recordAsOneStep(Format("移动 %s %s 待排课→%s第%d节", name.c_str(), std::string(CoursePart(textA)).c_str(),
                                   std::string(kDayNames[b.day]).c_str(), b.period),
                            apply);
    else if (!a.isPending() && b.isPending())
        changed =
            recordAsOneStep(Format("移动 %s %s %s第%d节→待排课", name.c_str(), std::string(CoursePart(textA)).c_str(),
                                   std::string(kDayNames[a.day]).c_str(), a.period),
                            apply);
    else
        changed = apply();
    return changed ? ClickOutcome::Changed : ClickOutcome::Refused;
}

bool ClassEditSession::recordMove(SchoolClass& c, EditCell a, EditCell b, const std::function<bool()>& edit) {
    bool done = false;
    // The edit runs inside RecordEdit; done records its own answer, because a command may be
    // absent even when the edit went through.
    auto command = RecordEdit(model_, {}, MoveRecord{c.name, a.day, a.period, b.day, b.period}, [&] {
        done = edit();
        return done;
    });
    // A successful edit that yields no command still returns true, but adds no undo step and no
    // animation.
    if (!done) return false;
    if (command) {
        history_.push(std::move(command));
        // After the move cell b holds what left a, so fromText is the course now at b and toText
        // the course now at a.
        animation_ =
            MoveAnimation{a.dayPeriod(), b.dayPeriod(), std::string(CoursePart(c.timetable.at(b.day, b.period))),
                          std::string(CoursePart(c.timetable.at(a.day, a.period)))};
    }
    return true;
}

bool ClassEditSession::recordAsOneStep(std::string label, const std::function<bool()>& edit) {
    bool done = false;
    auto command = RecordEdit(model_, std::move(label), std::nullopt, [&] {
        done = edit();
        return done;
    });
    // The selection is dropped only when a step was recorded; the result is the edit's own answer
    // either way.
    if (command) {
        resetClicks();
        history_.push(std::move(command));
    }
    return done;
}

void ClassEditSession::pushCommand(std::unique_ptr<EditCommand> command) { history_.push(std::move(command)); }

std::optional<MoveAnimation> ClassEditSession::takeAnimation() {
    std::optional<MoveAnimation> out;
    // Swapping leaves animation_ empty, so each animation is handed out once.
    out.swap(animation_);
    return out;
}

bool ClassEditSession::undo() {
    const EditCommand* top = history_.top();
    if (!top) return false;
    const std::optional<MoveRecord> move = top->move();
    // The step's name is built before undoLast, which takes the record away; a move reads like
    // "高一1班(1:2----3:4)".
    const std::string named = move ? Format("%s(%d:%d----%d:%d)", move->className.c_str(), move->day1, move->period1,
                                            move->day2, move->period2)
                                   : top->text();
    const UndoResult result = history_.undoLast(model_);
    if (!result.done) {
        prompter_.inform(Format("不能撤销%s：%s。这条撤销记录保留。", named.c_str(), result.reason.c_str()),
                         kReminderTitle);
        return false;
    }
    resetClicks();
    // A clash after the undo is only reported; the undo stays done.
    if (CheckConflicts(model_, false, nullptr).result == kClashes)
        prompter_.inform(Format("撤销%s时发生冲突", named.c_str()), kReminderTitle);
    return true;
}

bool ClassEditSession::redo() {
    if (!RedoProjectStep(history_.project(), model_, prompter_)) return false;
    resetClicks();
    return true;
}

std::optional<int> ClassEditSession::placePendingLessons() {
    // Declining returns nothing; a count of 0 still gets its message.
    if (!prompter_.askYesNo(kPlacePendingQuestion, kAppTitle)) return std::nullopt;
    int placed = 0;
    // The run becomes an undo step only when at least one lesson was placed.
    recordAsOneStep(kPlacePendingLabel, [&] {
        placed = PlacePendingLessons(model_, prompter_);
        return placed > 0;
    });
    resetClicks();
    prompter_.inform(Format("成功放入待排课%d节", placed), kAppTitle);
    return placed;
}

bool ClassEditSession::pin(int day, int period) {
    const SchoolClass* c = currentClass();
    if (!c) return false;
    // The name is copied for the lambda before the edit changes the model.
    const std::string name = c->name;
    return recordAsOneStep(kPinLabel, [&] { return PinLesson(model_, name, day, period, prompter_); });
}

bool ClassEditSession::unpin(int day, int period) {
    const SchoolClass* c = currentClass();
    if (!c) return false;
    const std::string name = c->name;
    return recordAsOneStep(kUnpinLabel, [&] { return UnpinLesson(model_, name, day, period, prompter_); });
}

ClickOutcome ClassEditSession::sendToPending(int day, int period) {
    resetClicks();
    // A fresh first click on the lesson; any outcome other than Selected (a refusal, an empty
    // cell) is passed back unchanged.
    const ClickOutcome first = click(day, period);
    if (first != ClickOutcome::Selected) return first;
    const SchoolClass* c = currentClass();
    // The row after the filled ones: with 3 filled this is row 4. When every pending slot is
    // filled, the row lies outside the grid, the click is Ignored and the selection stays.
    return clickPending(PendingCount(*c) + 1);
}

// ---- targets ---------------------------------------------------------------

// Every cell of the week and of the pending column gets the verdict the
// click would give; only the selected cell itself is left out.
void ClassEditSession::highlightTargets(const SchoolClass& c) {
    // Rebuilt from scratch: week cells day by day, then the pending rows; verdictAt searches this
    // list in order.
    verdicts_.clear();
    const EditCell a = *first_;
    auto judge = [&](EditCell cell) {
        if (!(cell == a)) verdicts_.emplace_back(cell, ClassMoveVerdict(model_, c.name, a, cell, rules_));
    };
    for (int d = 1; d <= ShownDays(model_.info); ++d)
        for (int p = 1; p <= ShownPeriods(model_.info); ++p) judge(EditCell::slot(d, p));
    for (int row = 1; row <= pendingRows(); ++row) judge(EditCell::pending(row));
}

const MoveVerdict* ClassEditSession::verdictAt(EditCell cell) const {
    // A linear search; null without a selection, and for the selected cell, which is never judged.
    for (const auto& [at, verdict] : verdicts_)
        if (at == cell) return &verdict;
    return nullptr;
}

bool ClassEditSession::isTarget(EditCell cell) const {
    const MoveVerdict* v = verdictAt(cell);
    return v && v->allowed();
}

bool ClassEditSession::asksAt(EditCell cell) const {
    const MoveVerdict* v = verdictAt(cell);
    return v && v->asks();
}

int ClassEditSession::targetCount() const {
    return static_cast<int>(
        std::count_if(verdicts_.begin(), verdicts_.end(), [](const auto& v) { return v.second.allowed(); }));
}

// ---- what to paint -----------------------------------------------------------

TimetableDisplay ClassEditSession::display() const {
    TimetableDisplay d = ShowClassTimetable(model_, className_);
    const SchoolClass* c = currentClass();
    if (c) ColourByGrade(model_, *c, d);
    // One entry per shown pending row, all uncoloured until a selection paints them.
    d.pendingColours.assign(static_cast<std::size_t>(pendingRows()), std::nullopt);
    if (!first_ || !c) return d;
    // Cells beyond the display's arrays are skipped; week colours are indexed [period-1][day-1].
    auto paint = [&](EditCell cell, const Rgb& rgb) {
        if (cell.isPending()) {
            if (cell.pendingRow <= static_cast<int>(d.pendingColours.size()))
                d.pendingColours[cell.pendingRow - 1] = rgb;
        } else if (cell.period <= static_cast<int>(d.colours.size()) &&
                   cell.day <= static_cast<int>(d.colours[cell.period - 1].size())) {
            d.colours[cell.period - 1][cell.day - 1] = rgb;
        }
    };
    for (const auto& [cell, verdict] : verdicts_)
        if (!verdict.refused()) paint(cell, verdict.allowed() ? kColourMovable : kColourConfirm);
    const std::string text = cellText(*first_);
    // With an empty selected text every empty cell would match, so only a real lesson marks its
    // copies across the week.
    if (!text.empty())
        for (int p = 1; p <= static_cast<int>(d.cells.size()); ++p)
            for (int day = 1; day <= d.days; ++day)
                if (d.cells[p - 1][day - 1] == text) paint(EditCell::slot(day, p), kColourSameLesson);
    // Painted last, so the clicked cell shows over its own same-lesson colour.
    paint(*first_, kColourClicked);
    return d;
}

// ---- reasons -------------------------------------------------------------------

std::string ClassEditSession::why(EditCell cell) const {
    const MoveVerdict* v = first_ && !(cell == *first_) ? verdictAt(cell) : nullptr;
    // Only a refused verdict gives a reason; cells that ask, the selected cell and a session with
    // nothing selected give "".
    return v && v->refused() ? v->reason : std::string();
}

std::string ClassEditSession::tooltip(EditCell cell) const {
    std::string text = cellText(cell);
    const MoveVerdict* v = first_ && !(cell == *first_) ? verdictAt(cell) : nullptr;
    // Both refused cells and cells that ask get the explanation, after a line break only when the
    // cell has text.
    if (v && !v->allowed()) text += (text.empty() ? "" : "\n") + VerdictExplanation(*v);
    return text;
}

void ClassEditSession::explain(EditCell cell) {
    if (!first_) {
        prompter_.inform(kSelectLessonFirst, kReminderTitle);
        return;
    }
    if (cell == *first_) {
        prompter_.inform("这是选中的课", kReminderTitle);
        return;
    }
    const MoveVerdict* v = verdictAt(cell);
    prompter_.inform(v ? VerdictExplanation(*v) : std::string(kMoveRefusedNoReason), kReminderTitle);
}

}  // namespace kestrin

#include "editing/class_edit_session.h"

#include "common/text_format.h"
#include "editing/class_moves.h"
#include "editing/pending_column.h"
#include "editing/pending_placement.h"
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

constexpr const char* kContinueTitle = "是否继续操作？";
constexpr const char* kPlacePendingLabel = "待排课自动放入";

// The teacher part of a cell: before ":" and, for a pair, before "-".
std::string teacherPart(std::string_view text) {
    std::string_view head = SplitCell(text).head;
    if (IsPairText(text)) head = head.substr(0, head.find('-'));
    return std::string(head);
}

bool teacherFreeAt(const Teacher* t, DayPeriod s) {
    return t && t->timetable.at(s.day, s.period).empty() && t->slotState.at(s.day, s.period) >= 1;
}

bool gradeHasSlot(const SchoolModel& m, const SchoolClass& c, DayPeriod s) {
    const Grade* g = m.FindGrade(c.gradeName);
    return g && g->dayPeriods[s.day] >= s.period;
}

}  // namespace

ClassEditSession::ClassEditSession(SchoolModel& model, Prompter& prompter) : model_(model), prompter_(prompter) {}

bool ClassEditSession::selectClass(std::string_view name) {
    resetClicks();
    if (!model_.FindClass(name)) {
        className_.clear();
        return false;
    }
    className_ = std::string(name);
    return true;
}

SchoolClass* ClassEditSession::currentClass() const {
    return className_.empty() ? nullptr : model_.FindClass(className_);
}

std::string ClassEditSession::undoButtonText() const { return Format("撤销(%d)", history_.count()); }

int ClassEditSession::pendingRows() const {
    const SchoolClass* c = currentClass();
    const int filled = c ? PendingCount(*c) : 0;
    return std::min(kPendingSlots, std::max(ShownPeriods(model_.info), filled + 1));
}

bool ClassEditSession::inGrid(EditCell cell) const {
    if (cell.isPending()) return cell.pendingRow <= pendingRows();
    return cell.day >= 1 && cell.day <= ShownDays(model_.info) && cell.period >= 1 &&
           cell.period <= ShownPeriods(model_.info);
}

std::string ClassEditSession::cellText(EditCell cell) const {
    const SchoolClass* c = currentClass();
    if (!c || !inGrid(cell)) return {};
    return cell.isPending() ? PendingAtRow(*c, cell.pendingRow) : c->timetable.at(cell.day, cell.period);
}

void ClassEditSession::resetClicks() {
    clicks_ = 0;
    first_.reset();
    firstTeacher_.clear();
    targets_.clear();
}

void ClassEditSession::cancel() { resetClicks(); }

void ClassEditSession::refreshSelection() {
    const SchoolClass* c = currentClass();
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
    return clicks_ % 2 == 0 ? firstClick(cell) : secondClick(cell);
}

ClickOutcome ClassEditSession::firstClick(EditCell cell) {
    SchoolClass& c = *currentClass();
    const std::string text = cellText(cell);
    clicks_ = 1;
    first_ = cell;
    firstTeacher_ = teacherPart(text);
    if (!cell.isPending() && c.slotState.at(cell.day, cell.period) < 1) {
        prompter_.askOkCancel("你点击的节次限制排课，不能参与调课", kReminderTitle);
        resetClicks();
        return ClickOutcome::Cancelled;
    }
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
    const std::string textA = cellText(a);
    const std::string textB = cellText(b);
    bool changed = false;
    if (IsPairText(textA) && IsPairText(textB))
        prompter_.inform("暂不支持两个单双周互调", kReminderTitle);
    else if (!a.isPending() && !b.isPending())
        changed = dispatchDays(c, a, b);
    else if (a.isPending() && !b.isPending())
        changed =
            recordAsOneStep(Format("移动 %s %s 待排课→%s第%d节", c.name.c_str(), std::string(CoursePart(textA)).c_str(),
                                   std::string(kDayNames[b.day]).c_str(), b.period),
                            [&] { return MovePendingIn(model_, c, a.pendingRow, b.day, b.period, prompter_); });
    else if (!a.isPending() && b.isPending())
        changed =
            recordAsOneStep(Format("移动 %s %s %s第%d节→待排课", c.name.c_str(), std::string(CoursePart(textA)).c_str(),
                                   std::string(kDayNames[a.day]).c_str(), a.period),
                            [&] { return MoveToPending(model_, c, a.day, a.period, b.pendingRow, prompter_); });
    resetClicks();
    return changed ? ClickOutcome::Changed : ClickOutcome::Refused;
}

bool ClassEditSession::dispatchDays(SchoolClass& c, EditCell a, EditCell b) {
    const std::string textA = cellText(a);
    const std::string textB = cellText(b);
    if (IsPairText(textA) || IsPairText(textB)) {
        const bool pairFirst = IsPairText(textA);
        const DayPeriod source = (pairFirst ? a : b).dayPeriod();
        const DayPeriod target = (pairFirst ? b : a).dayPeriod();
        return recordMove(c, a, b, [&] { return SwapPairLesson(model_, c.name, source, target, prompter_); });
    }
    const std::string courseA(CoursePart(textA));
    const std::string courseB(CoursePart(textB));
    const int rowA = textA.empty() ? 0 : FindMergedGroup(model_, c.name, courseA);
    const int rowB = textB.empty() ? 0 : FindMergedGroup(model_, c.name, courseB);
    if (rowA != 0 && rowB != 0) {
        prompter_.inform(
            "两次点击都为合班课，排课软件暂支持最多一个合班课调课，您可以通过移动一节课到待排课区的方式来调整",
            kReminderTitle);
        return false;
    }
    if (rowA != 0) return moveMerged(c, rowA, a, b, courseA);
    if (rowB != 0) return moveMerged(c, rowB, b, a, courseB);
    if (textA.empty() && textB.empty()) return false;
    const DayPeriod source = (textA.empty() ? b : a).dayPeriod();
    const DayPeriod target = (textA.empty() ? a : b).dayPeriod();
    return recordMove(c, a, b, [&] { return MoveOrSwapLesson(model_, c, source, target, prompter_, rules_); });
}

bool ClassEditSession::moveMerged(SchoolClass& c, int row, EditCell mergedCell, EditCell otherCell,
                                  const std::string& course) {
    const DayPeriod merged = mergedCell.dayPeriod();
    const DayPeriod other = otherCell.dayPeriod();
    const std::string question = Format(
        "您即将调整的课程(班级：%s 星期：%d第%d节 "
        "课程：%s)为合班课，调整该节课将同时调整如下班级(%s)的这节课的课程到相应位置，是否继续？",
        c.name.c_str(), merged.day, merged.period, course.c_str(), MergedGroupNames(model_, row).c_str());
    if (!prompter_.askYesNo(question, kContinueTitle)) return false;
    const EditCell a = *first_;
    const EditCell b = a == mergedCell ? otherCell : mergedCell;
    return recordMove(c, a, b, [&] { return MoveMergedLesson(model_, row, merged, other, prompter_); });
}

bool ClassEditSession::recordMove(SchoolClass& c, EditCell a, EditCell b, const std::function<bool()>& edit) {
    bool done = false;
    auto command = RecordEdit(model_, {}, MoveRecord{c.name, a.day, a.period, b.day, b.period}, [&] {
        done = edit();
        return done;
    });
    if (!done) return false;
    if (command) {
        history_.push(std::move(command));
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
    if (command) {
        resetClicks();
        history_.push(std::move(command));
    }
    return done;
}

void ClassEditSession::pushCommand(std::unique_ptr<EditCommand> command) { history_.push(std::move(command)); }

std::optional<MoveAnimation> ClassEditSession::takeAnimation() {
    std::optional<MoveAnimation> out;
    out.swap(animation_);
    return out;
}

bool ClassEditSession::undo() {
    const EditCommand* top = history_.top();
    if (!top) return false;
    const std::optional<MoveRecord> move = top->move();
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
    if (!prompter_.askYesNo(kPlacePendingQuestion, kAppTitle)) return std::nullopt;
    int placed = 0;
    recordAsOneStep(kPlacePendingLabel, [&] {
        placed = PlacePendingLessons(model_, prompter_);
        return placed > 0;
    });
    resetClicks();
    prompter_.inform(Format("成功放入待排课%d节", placed), kAppTitle);
    return placed;
}

ClickOutcome ClassEditSession::sendToPending(int day, int period) {
    resetClicks();
    const ClickOutcome first = click(day, period);
    if (first != ClickOutcome::Selected) return first;
    const SchoolClass* c = currentClass();
    return clickPending(PendingCount(*c) + 1);
}

// ---- targets ---------------------------------------------------------------

void ClassEditSession::highlightTargets(const SchoolClass& c) {
    targets_.clear();
    const EditCell a = *first_;
    const std::string text = cellText(a);
    const int days = ShownDays(model_.info);
    const int periods = ShownPeriods(model_.info);
    auto forEachOpenSlot = [&](auto&& f) {
        for (int d = 1; d <= days; ++d)
            for (int p = 1; p <= periods; ++p)
                if (c.slotState.at(d, p) >= 1 && !(EditCell::slot(d, p) == a)) f(DayPeriod{d, p});
    };
    auto addEmptyPendingRows = [&] {
        for (int row = 1; row <= pendingRows(); ++row)
            if (PendingAtRow(c, row).empty()) targets_.push_back(EditCell::pending(row));
    };
    PairParts pair;
    const bool isPair = IsPairText(text) && SplitPairCell(text, pair);
    const Teacher* t1 = isPair ? model_.FindTeacher(pair.teacher1) : model_.FindTeacher(firstTeacher_);
    const Teacher* t2 = isPair ? model_.FindTeacher(pair.teacher2) : nullptr;

    if (a.isPending()) {
        forEachOpenSlot([&](DayPeriod s) {
            if (!c.timetable.at(s.day, s.period).empty()) return;
            const bool free = isPair
                                  ? (t1 && t2 && TeacherSlotFree(model_, *t1, s.day, s.period, false, false, false) &&
                                     TeacherSlotFree(model_, *t2, s.day, s.period, false, false, false))
                                  : teacherFreeAt(t1, s);
            if (free) targets_.push_back(EditCell::slot(s.day, s.period));
        });
        return;
    }
    const DayPeriod from = a.dayPeriod();
    if (text.empty()) {  // an empty cell: lessons whose teacher is free here may come
        forEachOpenSlot([&](DayPeriod s) {
            const std::string& other = c.timetable.at(s.day, s.period);
            if (!other.empty() && !IsPairText(other) && teacherFreeAt(model_.FindTeacher(SplitCell(other).head), from))
                targets_.push_back(EditCell::slot(s.day, s.period));
        });
        return;
    }
    if (isPair) {
        SilentPrompter no;
        forEachOpenSlot([&](DayPeriod s) {
            if (!t1 || !t2 || !TeacherSlotFree(model_, *t1, s.day, s.period, false, false, false) ||
                !TeacherSlotFree(model_, *t2, s.day, s.period, false, false, false))
                return;
            const bool sameDay = s.day == from.day, samePeriod = s.period == from.period;
            if (!CheckCourseSlot(model_, c, pair.course1, s.day, s.period, false, sameDay, samePeriod, no) ||
                !CheckCourseSlot(model_, c, pair.course2, s.day, s.period, false, sameDay, samePeriod, no))
                return;
            const std::string& other = c.timetable.at(s.day, s.period);
            if (!other.empty() &&
                (IsPairText(other) || !teacherFreeAt(model_.FindTeacher(SplitCell(other).head), from)))
                return;
            targets_.push_back(EditCell::slot(s.day, s.period));
        });
        addEmptyPendingRows();
        return;
    }
    forEachOpenSlot([&](DayPeriod s) {
        if (!t1 || !t1->timetable.at(s.day, s.period).empty()) return;
        const std::string& other = c.timetable.at(s.day, s.period);
        if (other.empty()) {
            targets_.push_back(EditCell::slot(s.day, s.period));
            return;
        }
        if (IsPairText(other)) return;
        const Teacher* u = model_.FindTeacher(SplitCell(other).head);
        if (!u || !u->timetable.at(from.day, from.period).empty()) return;
        if (t1->slotState.at(s.day, s.period) == kSlotBlocked || u->slotState.at(from.day, from.period) == kSlotBlocked)
            return;
        if (c.slotState.at(from.day, from.period) < 1 || !gradeHasSlot(model_, c, s) || !gradeHasSlot(model_, c, from))
            return;
        targets_.push_back(EditCell::slot(s.day, s.period));
    });
    addEmptyPendingRows();
}

bool ClassEditSession::isTarget(EditCell cell) const {
    return std::find(targets_.begin(), targets_.end(), cell) != targets_.end();
}

int ClassEditSession::targetCount() const { return static_cast<int>(targets_.size()); }

// ---- what to paint -----------------------------------------------------------

TimetableDisplay ClassEditSession::display() const {
    TimetableDisplay d = ShowClassTimetable(model_, className_);
    const SchoolClass* c = currentClass();
    if (c) ColourByGrade(model_, *c, d);
    d.pendingColours.assign(static_cast<std::size_t>(pendingRows()), std::nullopt);
    if (!first_ || !c) return d;
    auto paint = [&](EditCell cell, const Rgb& rgb) {
        if (cell.isPending()) {
            if (cell.pendingRow <= static_cast<int>(d.pendingColours.size()))
                d.pendingColours[cell.pendingRow - 1] = rgb;
        } else if (cell.period <= static_cast<int>(d.colours.size()) &&
                   cell.day <= static_cast<int>(d.colours[cell.period - 1].size())) {
            d.colours[cell.period - 1][cell.day - 1] = rgb;
        }
    };
    for (const EditCell& t : targets_) paint(t, kColourMovable);
    const std::string text = cellText(*first_);
    if (!text.empty())
        for (int p = 1; p <= static_cast<int>(d.cells.size()); ++p)
            for (int day = 1; day <= d.days; ++day)
                if (d.cells[p - 1][day - 1] == text) paint(EditCell::slot(day, p), kColourSameLesson);
    paint(*first_, kColourClicked);
    return d;
}

// ---- reasons -------------------------------------------------------------------

std::string ClassEditSession::why(EditCell cell) const {
    const SchoolClass* c = currentClass();
    if (!c || !first_ || cell == *first_ || isTarget(cell) || !inGrid(cell)) return {};
    const EditCell a = *first_;
    const std::string textA = cellText(a);
    const std::string textB = cellText(cell);
    if (cell.isPending()) {
        if (a.isPending()) return "待排课之间不能调整";
        if (textA.empty()) return "空的节次没有课可以放入待排课";
        if (!textB.empty()) return "当前缓冲区中已经存在内容，请更换其他缓冲区";
        return {};
    }
    if (c->slotState.at(cell.day, cell.period) < 1) return std::string(SlotReason(kCodeClassBlocked));
    if (!c->fixedLessons.at(cell.day, cell.period).empty())
        return Format("班级：%s在星期：%d第%d节是固定课，不可调课", c->name.c_str(), cell.day, cell.period);
    if (IsPairText(textA) || IsPairText(textB)) {
        if (IsPairText(textA) && IsPairText(textB)) return "暂不支持两个单双周互调";
        return "单双周课的教师或课程在这一节不能上课";
    }
    std::string_view reason;
    if (a.isPending()) {
        if (!textB.empty()) return std::string(SlotReason(kCodeClassBusy));
        const CourseHours* e = FindCourseHours(*c, CoursePart(textA));
        if (!e) return std::string(SlotReason(kCodeNoTeacher));
        if (CheckSlot(model_, *c, *e, kGradeWorst, cell.day, cell.period, reason, true, true) < 1)
            return std::string(reason);
        return "这节课不能放到这里";
    }
    if (textA.empty()) {
        if (textB.empty()) return "两节都没有课";
        return Format("%s的教师在星期%d第%d节有课或不排课", std::string(CoursePart(textB)).c_str(), a.day, a.period);
    }
    if (const CourseHours* e = FindCourseHours(*c, CoursePart(textA));
        e && CheckSlot(model_, *c, *e, kGradeWorst, cell.day, cell.period, reason, false, true, a.day, a.period) < 1)
        return std::string(reason);
    if (!textB.empty()) {
        const std::string courseB(CoursePart(textB));
        if (const CourseHours* e = FindCourseHours(*c, courseB);
            e &&
            CheckSlot(model_, *c, *e, kGradeWorst, a.day, a.period, reason, false, true, cell.day, cell.period) < 1)
            return courseB + "：" + std::string(reason);
    }
    return "这节课不能调到这里";
}

std::string ClassEditSession::tooltip(EditCell cell) const {
    std::string text = cellText(cell);
    const std::string reason = why(cell);
    if (!reason.empty()) text += (text.empty() ? "" : "\n") + std::string("不能调到这里：") + reason;
    return text;
}

void ClassEditSession::explain(EditCell cell) {
    if (!first_) {
        prompter_.inform("请先点击要调整的课，再在目标节次上选择“为什么不能排到这里？”", kReminderTitle);
        return;
    }
    const std::string reason = why(cell);
    if (cell == *first_)
        prompter_.inform("这是选中的课", kReminderTitle);
    else
        prompter_.inform(reason.empty() ? "这节课可以调到这里" : "不能调到这里：" + reason, kReminderTitle);
}

}  // namespace kestrin

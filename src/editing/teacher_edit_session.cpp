/*
 * Drives moving lessons in one teacher's timetable by two clicks. The first click on a filled cell
 * that is open, or movable with its block, selects it and computes a verdict for each other shown
 * slot. The second click clears the selection, runs the move inside RecordEdit so it becomes a
 * history command, and leaves the class to show and the animation for the page to take once.
 * display, tooltip, why and explain read the stored verdicts, which hold until refreshSelection
 * recomputes them.
 */
#include "editing/teacher_edit_session.h"

#include "common/text_format.h"
#include "editing/block_moves.h"
#include "editing/click_moves.h"
#include "editing/pin_lessons.h"
#include "editing/teacher_moves.h"
#include "editing/teacher_substitution.h"
#include "model/cell_text.h"
#include "reports/conflict_check.h"
#include "rules/counting.h"
#include "rules/merged_lessons.h"

#include <algorithm>

namespace kestrin {

TeacherEditSession::TeacherEditSession(SchoolModel& model, Prompter& prompter, Recorder record,
                                       const RuleContext* rules)
    : model_(model), prompter_(prompter), record_(std::move(record)), rules_(rules) {}

Teacher* TeacherEditSession::teacher() const {
    // The teacher is looked up by name on each call, so the session holds no pointer into the
    // model's teacher list.
    return teacherName_.empty() ? nullptr : model_.FindTeacher(teacherName_);
}

void TeacherEditSession::selectTeacher(std::string_view name) {
    // Changing teacher drops any selection, since its verdicts belong to the previous teacher.
    resetClicks();
    teacherName_ = std::string(name);
}

bool TeacherEditSession::inGrid(int day, int period) const {
    return day >= 1 && day <= ShownDays(model_.info) && period >= 1 && period <= ShownPeriods(model_.info);
}

std::string TeacherEditSession::cellText(int day, int period) const {
    const Teacher* t = teacher();
    return t && inGrid(day, period) ? t->timetable.at(day, period) : std::string();
}

void TeacherEditSession::resetClicks() {
    clicks_ = 0;
    first_.reset();
    verdicts_.clear();
}

void TeacherEditSession::cancel() { resetClicks(); }

void TeacherEditSession::refreshSelection() {
    const Teacher* t = teacher();
    // The selection is dropped when the teacher is gone or the selected cell has emptied;
    // otherwise the verdicts are recomputed against the model as it now is.
    if (!t || !first_ || cellText(first_->day, first_->period).empty())
        resetClicks();
    else
        highlightTargets(*t);
}

ClickOutcome TeacherEditSession::click(int day, int period) {
    if (teacherName_.empty()) return ClickOutcome::Ignored;
    const Teacher* t = teacher();
    if (!t) return ClickOutcome::Ignored;
    if (t->locked) {
        prompter_.inform(Format("教师%s课表已经锁定，无法调课", t->name.c_str()), kReminderTitle);
        return ClickOutcome::Ignored;
    }
    if (!inGrid(day, period)) return ClickOutcome::Ignored;
    // An even click count means nothing is selected; e.g. after a first click clicks_ is 1, and
    // the second click resets it to 0 whatever its outcome.
    return clicks_ % 2 == 0 ? firstClick({day, period}) : secondClick({day, period});
}

ClickOutcome TeacherEditSession::firstClick(DayPeriod slot) {
    const Teacher& t = *teacher();
    const std::string& text = t.timetable.at(slot.day, slot.period);
    if (text.empty()) {
        resetClicks();
        return ClickOutcome::Ignored;
    }
    clicks_ = 1;
    first_ = slot;
    const std::string className = ClassOfTeacherCell(model_, text);
    // The class is remembered even when the click is refused below, so the page can still show
    // that class.
    if (!className.empty()) classToShow_ = className;
    // A teaching class's lesson is fixed, yet movable with its whole block.
    if (!IsOpen(t.slotState.at(slot.day, slot.period)) && !BlockAtTeacherCell(model_, t, slot)) {
        // A fixed lesson says so and how it is released.
        const SchoolClass* c = model_.FindClass(className);
        // A pinned lesson gets the text telling how to release it; any other closed slot gets a
        // general refusal, and either way the selection is dropped whatever the answer.
        if (c && IsPinned(*c, slot.day, slot.period))
            prompter_.askOkCancel(FixedLessonClickText(*c, slot.day, slot.period), kReminderTitle);
        else
            prompter_.askYesNo("你点击的节次限制排课，不能参与排课", kReminderTitle);
        resetClicks();
        return ClickOutcome::Cancelled;
    }
    highlightTargets(t);
    return ClickOutcome::Selected;
}

ClickOutcome TeacherEditSession::secondClick(DayPeriod slot) {
    const Teacher& t = *teacher();
    const DayPeriod from = *first_;
    // The selection is cleared before the move, so a refused move also leaves nothing selected and
    // the next click is a first click.
    resetClicks();
    const std::string className = ClassOfTeacherCell(model_, t.timetable.at(from.day, from.period).empty()
                                                                 ? t.timetable.at(slot.day, slot.period)
                                                                 : t.timetable.at(from.day, from.period));
    bool done = false;
    const std::string name = t.name;
    auto command = RecordEdit(model_, {}, MoveRecord{className, from.day, from.period, slot.day, slot.period}, [&] {
        done = ApplyTeacherClick(model_, name, from, slot, prompter_, rules());
        return done;
    });
    // done is tested rather than the command: a move can succeed without yielding a command, and
    // then nothing is recorded or animated.
    if (!done) return ClickOutcome::Refused;
    if (command) {
        if (record_) record_(std::move(command));
        // The cells are read after the move, so the animation takes the course now at the target
        // and the course now back at the source.
        animation_ = MoveAnimation{from, slot, std::string(CoursePart(t.timetable.at(slot.day, slot.period))),
                                   std::string(CoursePart(t.timetable.at(from.day, from.period)))};
    }
    if (std::string shown = ClassOfTeacherCell(model_, t.timetable.at(slot.day, slot.period)); !shown.empty())
        classToShow_ = shown;
    return ClickOutcome::Changed;
}

// Every slot of the week gets the verdict the click would give.
void TeacherEditSession::highlightTargets(const Teacher& t) {
    verdicts_.clear();
    for (int d = 1; d <= ShownDays(model_.info); ++d)
        for (int p = 1; p <= ShownPeriods(model_.info); ++p)
            if (const DayPeriod to{d, p}; !(to == *first_))
                verdicts_.emplace_back(to, TeacherMoveVerdict(model_, t.name, *first_, to, rules()));
}

const MoveVerdict* TeacherEditSession::verdictAt(DayPeriod slot) const {
    for (const auto& [at, verdict] : verdicts_)
        if (at == slot) return &verdict;
    return nullptr;
}

int TeacherEditSession::targetCount() const {
    return static_cast<int>(
        std::count_if(verdicts_.begin(), verdicts_.end(), [](const auto& v) { return v.second.allowed(); }));
}

bool TeacherEditSession::isTarget(DayPeriod slot) const {
    const MoveVerdict* v = verdictAt(slot);
    return v && v->allowed();
}

TimetableDisplay TeacherEditSession::display() const {
    TimetableDisplay d = ShowTeacherTimetable(model_, teacherName_);
    const Teacher* t = teacher();
    if (!t) return d;
    ColourTeacherCells(model_, *t, d);
    if (!first_) return d;
    auto paint = [&](DayPeriod s, const Rgb& rgb) {
        // The colour grid is indexed by period, then day; slots outside it are not painted.
        if (s.period <= static_cast<int>(d.colours.size()) && s.day <= static_cast<int>(d.colours[s.period - 1].size()))
            d.colours[s.period - 1][s.day - 1] = rgb;
    };
    for (const auto& [slot, verdict] : verdicts_)
        if (!verdict.refused()) paint(slot, verdict.allowed() ? kColourMovable : kColourConfirm);
    paint(*first_, kColourTeacherClicked);
    return d;
}

std::string TeacherEditSession::why(int day, int period) const {
    const MoveVerdict* v = first_ && !(DayPeriod{day, period} == *first_) ? verdictAt({day, period}) : nullptr;
    // Only a refused verdict gives a reason here; allowed or confirm-needed slots give an empty
    // text.
    return v && v->refused() ? v->reason : std::string();
}

std::string TeacherEditSession::tooltip(int day, int period) const {
    std::string text = cellText(day, period);
    const MoveVerdict* v = first_ && !(DayPeriod{day, period} == *first_) ? verdictAt({day, period}) : nullptr;
    // Any verdict that is not plainly allowed adds its explanation below the cell's own text.
    if (v && !v->allowed()) text += (text.empty() ? "" : "\n") + VerdictExplanation(*v);
    return text;
}

void TeacherEditSession::explain(int day, int period) {
    if (!first_) {
        prompter_.inform(kSelectLessonFirst, kReminderTitle);
        return;
    }
    if (DayPeriod{day, period} == *first_) {
        prompter_.inform("这是选中的课", kReminderTitle);
        return;
    }
    const MoveVerdict* v = verdictAt({day, period});
    prompter_.inform(v ? VerdictExplanation(*v) : std::string(kMoveRefusedNoReason), kReminderTitle);
}

std::vector<std::string> TeacherEditSession::substitutes() const {
    std::vector<std::string> names;
    for (const Teacher& t : model_.teachers)
        if (t.name != teacherName_) names.push_back(t.name);
    return names;
}

bool TeacherEditSession::substituteAt(int day, int period, std::string_view newTeacher) {
    const std::string cell = cellText(day, period);
    const std::string className = ClassOfTeacherCell(model_, cell);
    // Only a class lesson without the odd/even marker can be substituted; the message tells the
    // user to right-click such a lesson.
    if (className.empty() || HasOddEvenMarker(cell)) {
        prompter_.inform("请在教师课表中右击该教师的一节课（单双周课除外）再选择代课", kReminderTitle);
        return false;
    }
    // The selection is dropped before substituting, since the teacher's cells may change.
    resetClicks();
    return SubstituteInClass(model_, className, CoursePart(cell), newTeacher, prompter_);
}

std::optional<std::string> TeacherEditSession::takeClassToShow() {
    std::optional<std::string> out;
    // Swapping hands the pending value over once and leaves nothing for the next take.
    out.swap(classToShow_);
    return out;
}

std::optional<MoveAnimation> TeacherEditSession::takeAnimation() {
    std::optional<MoveAnimation> out;
    out.swap(animation_);
    return out;
}

}  // namespace kestrin

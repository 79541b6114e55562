#include "editing/teacher_edit_session.h"

#include "common/text_format.h"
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
    return teacherName_.empty() ? nullptr : model_.FindTeacher(teacherName_);
}

void TeacherEditSession::selectTeacher(std::string_view name) {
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
    targets_.clear();
}

void TeacherEditSession::cancel() { resetClicks(); }

void TeacherEditSession::refreshSelection() {
    const Teacher* t = teacher();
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
    if (std::string className = ClassOfTeacherCell(model_, text); !className.empty()) classToShow_ = className;
    if (t.slotState.at(slot.day, slot.period) < 1) {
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
    const bool moved = !(from == slot) && tryMove(t, from, slot);
    resetClicks();
    if (!moved) {
        prompter_.inform(kTeacherMoveFailed, kReminderTitle);
        return ClickOutcome::Refused;
    }
    CheckConflicts(model_, false, nullptr);
    if (std::string className = ClassOfTeacherCell(model_, t.timetable.at(slot.day, slot.period)); !className.empty())
        classToShow_ = className;
    return ClickOutcome::Changed;
}

// The view's own refusals (pairs and merged lessons go to the class view),
// then the move itself, recorded as one undo step.
bool TeacherEditSession::tryMove(const Teacher& t, DayPeriod from, DayPeriod to) {
    const std::string a = t.timetable.at(from.day, from.period);
    const std::string b = t.timetable.at(to.day, to.period);
    if (a.empty() == b.empty()) return false;
    if (HasOddEvenMarker(a) || HasOddEvenMarker(b)) {
        prompter_.inform(kTeacherNoPairMoves, kReminderTitle);
        return false;
    }
    const std::string lesson = a.empty() ? b : a;
    const std::string className = ClassOfTeacherCell(model_, lesson);
    if (className.empty()) return false;
    if (FindMergedGroup(model_, className, CoursePart(a)) != 0 ||
        FindMergedGroup(model_, className, CoursePart(b)) != 0) {
        prompter_.inform(kTeacherNoMergedMoves, kReminderTitle);
        return false;
    }
    bool done = false;
    const std::string name = t.name;
    auto command = RecordEdit(model_, {}, MoveRecord{className, from.day, from.period, to.day, to.period}, [&] {
        done = MoveTeacherLesson(model_, name, from, to, prompter_, rules_ ? *rules_ : RuleContext{});
        return done;
    });
    if (!done) return false;
    if (command) {
        if (record_) record_(std::move(command));
        animation_ = MoveAnimation{from, to, std::string(CoursePart(t.timetable.at(to.day, to.period))),
                                   std::string(CoursePart(t.timetable.at(from.day, from.period)))};
    }
    return true;
}

void TeacherEditSession::highlightTargets(const Teacher& t) {
    targets_.clear();
    const int days = ShownDays(model_.info);
    const int periods = ShownPeriods(model_.info);
    for (int d = 1; d <= days; ++d)
        for (int p = 1; p <= periods; ++p) {
            const DayPeriod to{d, p};
            if (!(to == *first_) && TeacherMoveCandidate(model_, t, *first_, to)) targets_.push_back(to);
        }
}

bool TeacherEditSession::isTarget(DayPeriod slot) const {
    return std::find(targets_.begin(), targets_.end(), slot) != targets_.end();
}

TimetableDisplay TeacherEditSession::display() const {
    TimetableDisplay d = ShowTeacherTimetable(model_, teacherName_);
    const Teacher* t = teacher();
    if (!t) return d;
    ColourTeacherCells(model_, *t, d);
    if (!first_) return d;
    auto paint = [&](DayPeriod s, const Rgb& rgb) {
        if (s.period <= static_cast<int>(d.colours.size()) && s.day <= static_cast<int>(d.colours[s.period - 1].size()))
            d.colours[s.period - 1][s.day - 1] = rgb;
    };
    for (const DayPeriod& s : targets_) paint(s, kColourMovable);
    paint(*first_, kColourTeacherClicked);
    return d;
}

std::string TeacherEditSession::why(int day, int period) const {
    const Teacher* t = teacher();
    const DayPeriod to{day, period};
    if (!t || !first_ || to == *first_ || isTarget(to) || !inGrid(day, period)) return {};
    std::string reason;
    if (TeacherMoveCandidate(model_, *t, *first_, to, &reason)) return {};
    return reason;
}

std::string TeacherEditSession::tooltip(int day, int period) const {
    std::string text = cellText(day, period);
    const std::string reason = why(day, period);
    if (!reason.empty()) text += (text.empty() ? "" : "\n") + std::string("不能调到这里：") + reason;
    return text;
}

void TeacherEditSession::explain(int day, int period) {
    if (!first_) {
        prompter_.inform("请先点击要调整的课，再在目标节次上选择“为什么不能排到这里？”", kReminderTitle);
        return;
    }
    if (DayPeriod{day, period} == *first_) {
        prompter_.inform("这是选中的课", kReminderTitle);
        return;
    }
    const std::string reason = why(day, period);
    prompter_.inform(reason.empty() ? "这节课可以调到这里" : "不能调到这里：" + reason, kReminderTitle);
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
    if (className.empty() || HasOddEvenMarker(cell)) {
        prompter_.inform("请在教师课表中右击该教师的一节课（单双周课除外）再选择代课", kReminderTitle);
        return false;
    }
    resetClicks();
    return SubstituteInClass(model_, className, CoursePart(cell), newTeacher, prompter_);
}

std::optional<std::string> TeacherEditSession::takeClassToShow() {
    std::optional<std::string> out;
    out.swap(classToShow_);
    return out;
}

std::optional<MoveAnimation> TeacherEditSession::takeAnimation() {
    std::optional<MoveAnimation> out;
    out.swap(animation_);
    return out;
}

}  // namespace kestrin

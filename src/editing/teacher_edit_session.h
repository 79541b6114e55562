// The editing behind the teacher timetable view: the chosen teacher, the
// click counter and the first click with the slots it may go to. A first
// click selects one of the teacher's lessons and names its class (the class
// view shows it); a second click moves the lesson to a free slot of the
// teacher, the class timetable following. Moves are recorded in the class
// view's undo history, so one undo button takes back both kinds of moves.
#pragma once

#include "common/prompter.h"
#include "editing/class_edit_session.h"
#include "editing/edit_history.h"
#include "editing/move_verdict.h"
#include "editing/timetable_display.h"
#include "model/school_model.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr Rgb kColourTeacherClicked{255, 255, 255};

class TeacherEditSession {
public:
    using Recorder = std::function<void(std::unique_ptr<EditCommand>)>;
    // `rules` is the class page's judgement of hand moves ("忽略课时限制和课程质量"),
    // which the teacher page follows; without one every rule is asked.
    TeacherEditSession(SchoolModel& model, Prompter& prompter, Recorder record, const RuleContext* rules = nullptr);

    // Chooses the teacher shown (an unknown name is kept: the view says so).
    void selectTeacher(std::string_view name);
    const std::string& selectedTeacher() const { return teacherName_; }

    // A click on the teacher's grid at (day, period).
    ClickOutcome click(int day, int period);
    // Drops the selection (Esc).
    void cancel();
    // The model changed elsewhere: the targets are found afresh.
    void refreshSelection();

    int clickCount() const { return clicks_; }
    std::optional<DayPeriod> firstClick() const { return first_; }
    // "可调": the click there goes through without a question.
    bool isTarget(DayPeriod slot) const;
    int targetCount() const;
    // What a second click on the slot would do; nothing without a selection.
    const MoveVerdict* verdictAt(DayPeriod slot) const;

    // The week coloured by the teacher diagnosis, the selection over it.
    TimetableDisplay display() const;
    std::string cellText(int day, int period) const;
    // Why the selected lesson cannot go to the slot ("" when it can).
    std::string why(int day, int period) const;
    std::string tooltip(int day, int period) const;
    void explain(int day, int period);

    // "代课…" on the lesson at the slot: the teachers who may take over its
    // course (everyone but the selected teacher), and the substitution itself.
    std::vector<std::string> substitutes() const;
    bool substituteAt(int day, int period, std::string_view newTeacher);
    // The lock column: the teacher's lock on or off, one step of the history.
    bool toggleLock(std::string_view teacherName);

    // The class the class view should show after the last click, taken once.
    std::optional<std::string> takeClassToShow();
    std::optional<MoveAnimation> takeAnimation();

private:
    ClickOutcome firstClick(DayPeriod slot);
    ClickOutcome secondClick(DayPeriod slot);
    void highlightTargets(const Teacher& t);
    void resetClicks();
    bool inGrid(int day, int period) const;
    Teacher* teacher() const;
    const RuleContext& rules() const { return rules_ ? *rules_ : kDefaultRules; }
    static inline const RuleContext kDefaultRules{};

    SchoolModel& model_;
    Prompter& prompter_;
    Recorder record_;
    const RuleContext* rules_;
    std::string teacherName_;
    int clicks_ = 0;
    std::optional<DayPeriod> first_;
    std::vector<std::pair<DayPeriod, MoveVerdict>> verdicts_;
    std::optional<std::string> classToShow_;
    std::optional<MoveAnimation> animation_;
};

}  // namespace kestrin

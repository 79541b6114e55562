// The data-entry wizard of the first page: five steps that build a school
// in the program (school week and grades, courses, teachers, weekly hours,
// teaching assignment), each with its checks on the way out. The page
// shows the step the session is at and forwards "上一步", "下一步" and
// "完成"; every change goes to the model at once.
#pragma once

#include "editing/access_codes.h"
#include "editing/assignment_step.h"
#include "editing/course_step.h"
#include "editing/edit_history.h"
#include "editing/entry_context.h"
#include "editing/model_sections.h"
#include "editing/school_step.h"
#include "editing/teacher_step.h"
#include "editing/weekly_hours_step.h"

#include <functional>
#include <string>
#include <utility>

namespace kestrin {

enum class EntryStep : int { School = 0, Courses, Teachers, Hours, Assignment };
inline constexpr int kEntryStepCount = 5;

class DataEntrySession {
public:
    DataEntrySession(SchoolModel& model, Prompter& prompter, std::string oddEvenHelpAddress = {});

    EntryStep step() const { return step_; }
    // "  1/5  学校年级设置" … "  5/5  教师任课设置"
    std::string stepTitle() const;
    bool complete() const { return complete_; }

    // Runs the step's checks and goes on; false keeps the step.
    bool next();
    // Back one step, without checks.
    void previous();
    // Every step's checks from this one to the last; the wizard stops at the
    // first step that refuses, else it is complete.
    bool finish();
    // The model was replaced (new project, open, import): back to the first
    // step with the lists read afresh.
    void restart();
    // The model changed elsewhere (a hand edit, a scheduling run, an undo):
    // lists read afresh, the step stays.
    void refresh();

    // Runs one change of a step (a button, a typed cell, a pasted block) as
    // one step of the project's history, named after the wizard's step.
    template <typename Change>
    bool change(Change&& f) {
        return recordChange([&] { return static_cast<bool>(std::forward<Change>(f)()); });
    }
    // "换查询码" on the teacher step: the selected teachers, or with none
    // selected every teacher still without their own code, get new random
    // codes as one step of the history. False, with a notice, when no
    // teacher was given one.
    bool renewAccessCodes(const std::vector<std::string>& selected, const CodeSource& draw);

    // "撤销(n)" counts the project's one history.
    int undoCount() const { return history_.count(); }
    // Takes back the project's latest step (whichever page made it); a
    // refusal is told with its reason.
    void undo();
    // The wizard's steps go into the project's one history from now on.
    void attachHistory(ProjectHistory& history) { history_.attach(history); }
    ProjectHistory& history() { return history_.project(); }

    // Called after every change() and undo(), whether anything changed or not.
    std::function<void()> onChange;

    // Called each time the first step is left with a grade: a new project is
    // saved then.
    std::function<void()> onSchoolStepLeft;

    SchoolStep& school() { return school_; }
    CourseStep& courses() { return courses_; }
    TeacherStep& teachers() { return teachers_; }
    WeeklyHoursStep& hours() { return hours_; }
    AssignmentStep& assignment() { return assignment_; }
    const SchoolModel& model() const { return ctx_.model; }

private:
    bool leave(EntryStep step);

    bool recordChange(const std::function<bool()>& edit);
    // "录入：课程信息设置" and the like.
    std::string changeName() const;
    // The lists read afresh after the model changed under them.
    void reloadLists();

    EditHistory history_;
    EntryContext ctx_;
    SchoolStep school_;
    CourseStep courses_;
    TeacherStep teachers_;
    WeeklyHoursStep hours_;
    AssignmentStep assignment_;
    EntryStep step_ = EntryStep::School;
    bool complete_ = false;
};

}  // namespace kestrin

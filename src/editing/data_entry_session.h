// The data-entry wizard of the first page: five steps that build a school
// in the program (school week and grades, courses, teachers, weekly hours,
// teaching assignment), each with its checks on the way out. The page
// shows the step the session is at and forwards "上一步", "下一步" and
// "完成"; every change goes to the model at once.
#pragma once

#include "editing/assignment_step.h"
#include "editing/course_step.h"
#include "editing/entry_context.h"
#include "editing/school_step.h"
#include "editing/teacher_step.h"
#include "editing/weekly_hours_step.h"

#include <deque>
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
    // The model changed elsewhere (a hand edit, a scheduling run): lists read
    // afresh, the step stays.
    void refresh();

    // Runs one change of a step (a button, a typed cell, a pasted block);
    // when it reports a change, it can be taken back with undo().
    template <typename Change>
    bool change(Change&& f) {
        Snapshot before{ctx_.model, courses_.courses()};
        const bool changed = std::forward<Change>(f)();
        if (changed) {
            undo_.push_back(std::move(before));
            if (undo_.size() > kUndoDepth) undo_.pop_front();
        }
        if (onChange) onChange();
        return changed;
    }
    int undoCount() const { return static_cast<int>(undo_.size()); }
    // The school as it was before the latest change.
    void undo();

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

    // Whole copies of the school: the wizard's changes reach every record.
    struct Snapshot {
        SchoolModel model;
        std::vector<CourseItem> courses;
    };
    static constexpr std::size_t kUndoDepth = 10;
    std::deque<Snapshot> undo_;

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

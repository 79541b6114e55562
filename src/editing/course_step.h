// The course step of the data-entry wizard: the school's course list, each
// course main ("主科") or minor. The list is what the grades' catalogues and
// the classes hold, plus the courses entered here that no class has hours
// for yet; a class takes a course once it is given hours for it.
#pragma once

#include "editing/entry_context.h"

#include <string>
#include <vector>

namespace kestrin {

struct CourseItem {
    std::string name;
    bool isMain = true;
};

class CourseStep {
public:
    explicit CourseStep(EntryContext& ctx) : ctx_(ctx) { reload(false); }

    // The list as the model has it; with keepNew, courses entered here and
    // not yet given hours stay at the end.
    void reload(bool keepNew);
    const std::vector<CourseItem>& courses() const { return courses_; }
    const CourseItem* find(const std::string& name) const;
    // The list as an undone change left it.
    void restore(std::vector<CourseItem> courses) { courses_ = std::move(courses); }

    bool add(const std::string& name, bool isMain);
    // One course: its name and main flag; several: their main flag.
    bool modify(const std::vector<std::string>& names, const std::string& newName, bool isMain);
    // Asks first; a course with lessons in a timetable, a pending area or
    // the fixed lessons stays.
    bool remove(const std::vector<std::string>& names);

    // "课程信息采集：共%d门课程,其中主科%d门，副科%d门"
    std::string summary() const;
    // "下一步": at least one course and one main course.
    bool leave();

private:
    // Whether the name can be a course.
    Result checkName(const std::string& name) const;
    void setMain(const std::string& course, bool isMain);

    EntryContext& ctx_;
    std::vector<CourseItem> courses_;
};

}  // namespace kestrin

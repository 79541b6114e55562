// The course-maximum window ("课程最大排课次数设置"): the most lessons of a
// class course on each day and at each period, edited for every ticked class
// and course at once, the default maxima laid again ("重置"), and the check
// on closing that every course can still get its weekly hours.
#pragma once

#include "common/prompter.h"
#include "editing/rule_dialogs/check_list.h"
#include "editing/rule_dialogs/maxima_lists.h"
#include "model/school_model.h"

#include <optional>
#include <string>

namespace kestrin {

inline constexpr const char* kCourseMaximaCaption = "课程最大排课次数设置";
inline constexpr const char* kCourseMaximaTitle = "班级：%s--课程：%s,在每天和每节课上安排的最大节数";
inline constexpr const char* kCourseDaysTooFew =
    "班级：%s--课程：%s每天最大的排课数量之和:%d小于课程周课时:%d，将导致无法完成排课任务，请返回修改";
inline constexpr const char* kCoursePeriodsTooFew =
    "班级：%s--课程：%s每节课的最大排课数量之和:%d小于课程周课时:%d，将导致无法完成排课任务，请返回修改";
inline constexpr const char* kCourseMaximaResetDone = "重置完毕！";

// The first class course, in model order, whose daily or per-period maxima
// add up to fewer lessons than its weekly hours: the message saying so.
std::optional<std::string> CourseMaximaShortfall(const SchoolModel& m);

class CourseMaximaSession {
public:
    CourseMaximaSession(SchoolModel& model, Prompter& prompter);

    const CheckList& classes() const { return classes_; }
    // Course, weekly, evening and early hours.
    const CheckList& courses() const { return courses_; }
    MaximaLists& lists() { return lists_; }
    const MaximaLists& lists() const { return lists_; }
    // The title line; "" when no course is shown.
    std::string title() const;
    // The "最大节数" cells of the shown course; empty when none is shown.
    std::vector<std::string> values(MaxKind kind) const;

    void clickClass(int row);
    void clickCourse(int row);
    void clickClassHeader();
    void clickCourseHeader();
    // A value chosen in a drop-down list, for the current day or period row.
    bool choose(MaxKind kind, int value);
    // "重置": the default maxima of every ticked class.
    void reset();
    // The window's close button: true when it may close, else the first
    // shortfall has been shown.
    bool mayClose();

private:
    void listCourses(int classRow);
    void show(const SchoolClass* schoolClass, const CourseHours* entry);
    const CourseHours* shownEntry() const;

    SchoolModel& m_;
    Prompter& prompter_;
    CheckList classes_;
    CheckList courses_;
    MaximaLists lists_;
    std::string shownClass_;
    std::string shownCourse_;
};

}  // namespace kestrin

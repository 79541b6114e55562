// The double-period page: how many double periods a week a course of a
// class takes ("连堂次数"), set for a course in every ticked class at once.
#pragma once

#include "common/prompter.h"
#include "editing/project_history.h"
#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr const char* kDoublePeriodTooFewHours = "班级：%s中课程:%s的周课时为：%0.1f,无法完成%d次连堂";
inline constexpr const char* kDoublePeriodNoClass = "请先勾选需要设置连堂的班级";
inline constexpr const char* kAllCourses = "所有课程";
inline constexpr int kMostDoublePeriods = 7;  // the choices of the count box: 0..7

struct DoublePeriodRow {
    std::string grade;      // "年级名称"
    std::string className;  // "班级名称"
    std::string course;     // "课程名称"
    std::string hours;      // "周课时", one decimal
    int consecutive = 0;    // "连堂次数"
};

// The course names of the classes' entries, each once, in model order.
std::vector<std::string> ClassCourseNames(const SchoolModel& m);

// The rows of the listed classes: every entry, or only the course's entries
// ("所有课程" or an empty text lists every course).
std::vector<DoublePeriodRow> DoublePeriodRows(const SchoolModel& m, const std::vector<std::string>& classes,
                                              std::string_view course);

// Gives the course `count` double periods in each ticked class that has it.
// A class whose weekly hours are too few is told and keeps its value; an
// odd/even-week course takes the count only when it is within its hours.
// Nothing ticked is told. The number of entries changed.
int SetDoublePeriods(SchoolModel& m, std::string_view course, int count, const std::vector<std::string>& classes,
                     Prompter& prompter);

// The page's changes, each one named step of the project's history.
class DoublePeriodSession {
public:
    DoublePeriodSession(SchoolModel& model, Prompter& prompter, StepRecorder record = {});

    // The course box: "所有课程", then every course of the classes.
    std::vector<std::string> courseChoices() const;
    std::vector<DoublePeriodRow> rows(const std::vector<std::string>& classes, std::string_view course) const {
        return DoublePeriodRows(m_, classes, course);
    }
    // "设置连堂": the step "连堂设置：<course>连堂<count>次". Nothing for
    // "所有课程"; true when a class took the count.
    bool set(std::string_view course, int count, const std::vector<std::string>& classes);

private:
    SchoolModel& m_;
    Prompter& prompter_;
    StepRecorder record_;
};

}  // namespace kestrin

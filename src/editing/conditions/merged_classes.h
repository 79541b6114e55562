// The merged-class page: one teacher gives one course to two to five classes
// together. Each row of the group list is a row of the model's merged-class
// table (teacher, course, classes one to five).
#pragma once

#include "common/prompter.h"
#include "editing/project_history.h"
#include "model/school_model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr const char* kMergedNoCourse = "班级：%s没有课程：%s，不能合班";
inline constexpr const char* kMergedClassCount = "合班的班级数最低2个班，最多5个班，此次添加不成功";
inline constexpr const char* kMergedOddEven = "单双周不支持合班";
inline constexpr const char* kMergedAlreadySet = "%s的%s课合班课已经安排，添加失败";
inline constexpr const char* kMergedTableFull = "合班数据已经达到%d组，不能再添加";
inline constexpr const char* kMergedNoRow = "请在右侧列表中选择一行，然后在执行删除操作";
inline constexpr const char* kMergedLessonsPlaced =
    "教师：%s课表中含有合班课，无法删除该条合班信息，请先点：课表编排---清空课表，把课表清空后才能删除,"
    "假如合班课是固定课，请点课表编排--固定课，转为普通课后再清空课表";
inline constexpr int kMostMergedClasses = 5;

struct MergedRow {
    std::string teacher;                                  // "教师姓名"
    std::string course;                                   // "课程名称"
    std::array<std::string, kMostMergedClasses> classes;  // "班级一" .. "班级五"
};

// The groups of the model, in table order.
std::vector<MergedRow> MergedRows(const SchoolModel& m);

// The courses the teacher gives, each once, in model order.
std::vector<std::string> CoursesOfTeacher(const SchoolModel& m, std::string_view teacher);

// Appends a group of the teacher's course for the ticked classes (list
// order). Refuses, changing nothing, a count outside 2..5, an odd/even-week
// course and a class that already has a group for the course.
bool AddMergedGroup(SchoolModel& m, std::string_view teacher, std::string_view course,
                    const std::vector<std::string>& classes, Prompter& prompter);

// Deletes the group of a row (0-based, -1 when none is selected) unless its
// teacher's timetable still holds merged lessons.
bool RemoveMergedGroup(SchoolModel& m, int row, Prompter& prompter);

// The page's changes, each one named step of the project's history.
class MergedClassSession {
public:
    MergedClassSession(SchoolModel& model, Prompter& prompter, StepRecorder record = {});

    std::vector<MergedRow> rows() const { return MergedRows(m_); }
    std::vector<std::string> courses(std::string_view teacher) const { return CoursesOfTeacher(m_, teacher); }
    // "添加合班": the step "合班设置：添加 <teacher> <course>".
    bool add(std::string_view teacher, std::string_view course, const std::vector<std::string>& classes);
    // "删除合班" of a row (0-based, -1 when none is selected): the step
    // "合班设置：删除 <teacher> <course>".
    bool remove(int row);

private:
    SchoolModel& m_;
    Prompter& prompter_;
    StepRecorder record_;
};

}  // namespace kestrin

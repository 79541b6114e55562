// The students, their choices and the teaching classes in the data
// workbook: "学生选科" (one row per student: 学号, 姓名, 性别, 行政班, 组合
// and a column per elective course holding 选考, 学考 or nothing), "走班设置"
// (one row per course and level), "教学班" and "走班时段". A workbook
// without them imports as before. Filled by hand, "学生选科" may give only
// the combination ("物化生", "史政地"): its courses are then 选考 and the
// other course columns 学考.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "workbook/workbook.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::data_workbook {

inline constexpr std::string_view kStudentSheet = "学生选科";
inline constexpr std::string_view kElectiveSettingSheet = "走班设置";
inline constexpr std::string_view kTeachingClassSheet = "教学班";
inline constexpr std::string_view kBlockSheet = "走班时段";

// The columns of "学生选科" ahead of the course columns: 学号, 姓名, 性别,
// 行政班, 组合.
inline constexpr int kStudentCourseColumn = 5;

// A list cell: items joined by "、" ("教室1、教室2").
std::vector<std::string> ListFromText(std::string_view text);
std::string ListText(const std::vector<std::string>& items);
// The teachers of a setting: "王芳×2、李娜" (a teacher without "×N" takes one
// teaching class).
std::vector<TeacherQuota> TeacherQuotasFromText(std::string_view text);
std::string TeacherQuotasText(const std::vector<TeacherQuota>& quotas);

// The elective courses of the grade: those of the settings, then those the
// students ask for; the six courses of a 3+1+2 grade while there are none.
std::vector<std::string> ElectiveCourseColumns(const Electives& electives);

// One row of "学生选科", read from the sheet or pasted from it.
struct StudentRowRead {
    std::optional<Student> student;
    std::string reason;  // why the row cannot be used, when there is no student
};
// Reads the cells of one row (already in the names' normal form): the
// level cells of `courses` or, when they are all empty, the combination
// ("物化生" or "史政地": the courses it names 选考, the others 学考; a course
// is named by its first character or by one no other course has). Refused: a 学号 that is
// empty or already among `taken`, a 行政班 the school does not have, a level
// other than 选考 and 学考.
StudentRowRead ReadStudentRow(const SchoolModel& model, const std::vector<Student>& taken,
                              const std::vector<std::string>& cells, const std::vector<std::string>& courses);

// The students of a "学生选科" sheet, in row order (a 学号 may come once, an
// 行政班 must be one of the model's); rows it cannot use are named in
// `refused`, one line each ("【学生选科】第3行：…").
std::vector<Student> ReadStudentSheet(const SchoolModel& model, const spreadsheet::Sheet& sheet, std::string& refused);

// Appends the four sheets when the school has students or settings.
void WriteElectivesSheets(const SchoolModel& model, spreadsheet::Workbook& workbook, Prompter& prompter);
// Reads those of the four sheets that are there; rows it cannot use are
// named in one message.
void ReadElectivesSheets(SchoolModel& model, const spreadsheet::Workbook& workbook, Prompter& prompter);
// An empty "学生选科" sheet with the course columns of a 3+1+2 grade, for
// the officer to fill.
void WriteStudentTemplate(spreadsheet::Workbook& workbook);

}  // namespace kestrin::data_workbook

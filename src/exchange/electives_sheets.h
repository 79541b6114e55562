// The students, their choices and the teaching classes in the data
// workbook: "学生选科" (one row per student: 学号, 姓名, 性别, 行政班, 组合
// and a column per elective course holding 选考, 学考 or nothing), "走班设置"
// (one row per course and level), "教学班" and "走班时段". A workbook
// without them imports as before. Filled by hand, "学生选科" may give only
// the combination ("物化生"): its courses are then 选考 and the other
// course columns 学考.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "workbook/workbook.h"

#include <string_view>

namespace kestrin::data_workbook {

inline constexpr std::string_view kStudentSheet = "学生选科";
inline constexpr std::string_view kElectiveSettingSheet = "走班设置";
inline constexpr std::string_view kTeachingClassSheet = "教学班";
inline constexpr std::string_view kBlockSheet = "走班时段";

// Appends the four sheets when the school has students or settings.
void WriteElectivesSheets(const SchoolModel& model, spreadsheet::Workbook& workbook, Prompter& prompter);
// Reads those of the four sheets that are there; rows it cannot use are
// named in one message.
void ReadElectivesSheets(SchoolModel& model, const spreadsheet::Workbook& workbook, Prompter& prompter);
// An empty "学生选科" sheet with the course columns of a 3+1+2 grade, for
// the officer to fill.
void WriteStudentTemplate(spreadsheet::Workbook& workbook);

}  // namespace kestrin::data_workbook

// The scheduling settings a data workbook carries after its data sheets:
// synchronised courses, the scheduling options, the course and teacher
// maxima and every placement grade. A workbook made by hand or by an older
// version has none of these sheets; the import then keeps the defaults and
// says which settings took them.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "workbook/workbook.h"

#include <string_view>

namespace kestrin::data_workbook {

inline constexpr std::string_view kSyncSheet = "课程同步";
inline constexpr std::string_view kOptionsSheet = "排课选项";
inline constexpr std::string_view kCourseMaximaSheet = "课程最大排课次数";
inline constexpr std::string_view kTeacherMaximaSheet = "教师最大排课次数";
inline constexpr std::string_view kPlacementSheet = "排课特征";

// Appends the five settings sheets to the workbook.
void WriteSettingsSheets(const SchoolModel& model, spreadsheet::Workbook& workbook, Prompter& prompter);

// Reads the settings sheets that are there, after every data sheet, so that
// they replace what the import derived; one message names the missing ones.
void ReadSettingsSheets(SchoolModel& model, const spreadsheet::Workbook& workbook, Prompter& prompter);

}  // namespace kestrin::data_workbook

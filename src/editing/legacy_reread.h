// Reading parts of an old data folder again into the open project: the
// entered data and conditions ("从文件中恢复已经录入的数据和设置的条件"), or
// the timetables ("从文件中恢复课表"). Each ends with its message; a folder
// without the files needed changes nothing and says so.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <filesystem>

namespace kestrin {

inline constexpr const char* kLegacyDataRestored = "恢复数据结束";
inline constexpr const char* kLegacyTimetablesRestored = "恢复课表结束";
inline constexpr const char* kLegacyNoData = "数据文件夹%s中没有可读的School.data，没有恢复任何数据";
inline constexpr const char* kLegacyNoTimetables =
    "数据文件夹%s中没有课表文件（ClsTab.data、TcTab.data），没有恢复任何课表";

// The school, grades, courses, teachers, assignments and conditions of the
// folder replace the project, with the default grades and maxima laid over
// them; the timetables start empty; the scheduling options and the backup
// and template folders stay. A folder that cannot be read leaves the
// project as it was.
bool RestoreLegacyData(SchoolModel& model, const std::filesystem::path& folder, Prompter& prompter);

// Every timetable except the fixed lessons is emptied, then the folder's
// teacher timetables, class timetables and pending lessons are read and the
// placed lessons counted again. A folder without timetable files leaves the
// timetables as they were.
bool RestoreLegacyTimetables(SchoolModel& model, const std::filesystem::path& folder, Prompter& prompter);

}  // namespace kestrin

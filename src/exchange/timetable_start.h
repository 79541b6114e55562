// The checks of "开始导出" before any timetable is written: there must be
// timetables, no class may have an empty one, pending lessons are asked
// about, and the program's own folder is no place for them.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestrin::spreadsheet {

inline constexpr const char* kTimetableFolderTitle = "保存课表提醒";
inline constexpr const char* kPendingQuestionTitle = "砚川排课软件提醒";

// Classes whose timetable holds no lesson.
std::vector<std::string> ClassesWithEmptyTimetable(const SchoolModel& model);
// "初一(1)班(3);" for every class with lessons waiting in its pending area.
std::vector<std::string> ClassesWithPendingLessons(const SchoolModel& model);

// Tells the user and gives false when there is nothing to export or a class
// timetable is empty; asks whether to go on when lessons are pending.
bool CheckTimetablesToExport(const SchoolModel& model, Prompter& prompter);

// The side-by-side workbook layout holds at most 32 teachers per group
// sheet; a larger group (the first in teacher order with the most teachers)
// is told to the user and gives false.
inline constexpr int kMaxSideBySideTeachers = 32;
bool CheckSideBySideMode(const SchoolModel& model, Prompter& prompter);

// The folder chosen for the timetables; the folder that holds the program
// itself is refused.
bool AcceptTimetableFolder(const std::filesystem::path& folder, const std::filesystem::path& programFolder,
                           Prompter& prompter);

}  // namespace kestrin::spreadsheet

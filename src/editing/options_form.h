// The scheduling options window ("排课条件更多设置"): the values it shows,
// the checks it makes and what it stores. The four option modes and the
// export layout are read and written here only.
#pragma once

#include "common/profile.h"
#include "common/prompter.h"
#include "exchange/timetable_export.h"
#include "model/school_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrin {

// What the window shows and the user chooses; modes are list positions.
struct OptionsForm {
    int qualityMode = 0;
    int progressMode = 0;
    int concentrateMode = 0;
    int amPmConsecutiveMode = 0;
    spreadsheet::TimetableExportMode exportMode = spreadsheet::TimetableExportMode::FilePerTimetable;
    std::string backupFolder;
    std::string templateFolder;
};

OptionsForm CurrentOptions(const SchoolModel& m, spreadsheet::TimetableExportMode exportMode);

// The teaching-research group with the most teachers: the first group in
// teacher-list order that reaches the largest number.
struct GroupSize {
    std::string group;
    int teachers = 0;
};
GroupSize LargestTeacherGroup(const SchoolModel& m);

// A side-by-side workbook holds one column of timetables per teacher of a
// group; more teachers than this do not fit.
inline constexpr int kMaxTeachersSideBySide = 32;

// Stores the form ("确定"). The side-by-side layout is refused with a
// message when a group has too many teachers, and the previous layout
// stays; the options and non-empty folders are stored either way. Returns
// the export layout in effect.
spreadsheet::TimetableExportMode ApplyOptions(SchoolModel& m, spreadsheet::TimetableExportMode current,
                                              const OptionsForm& form, Prompter& prompter);

// The summary template chosen with "...": a workbook path (".xls" or
// ".xlsx") is stored in the profile and returned; anything else is refused
// with a message.
std::optional<std::string> AcceptSummaryTemplate(std::string_view path, Profile& profile, Prompter& prompter);

}  // namespace kestrin

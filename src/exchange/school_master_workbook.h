// "学校总课表.xls": every class timetable and every teacher timetable of the
// school on one sheet each way (horizontal and vertical), filled into the
// school's summary template or the default one.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrin::spreadsheet {

inline constexpr const char* kSchoolMasterFileName = "学校总课表.xls";

// What the whole-school tables show: bit 1 full course names (else the
// first character), bit 2 the teacher (class tables) or the class (teacher
// tables) in the cell below the course. 3 = both, the usual choice.
inline constexpr int kSummaryFullCourseNames = 1;
inline constexpr int kSummaryNames = 2;
inline constexpr int kSummaryDefaultStyle = kSummaryFullCourseNames | kSummaryNames;

// The two cells one timetable cell becomes in the whole-school tables.
struct MasterCellTexts {
    std::string course;
    std::string name;
};
MasterCellTexts MasterCellTextsOf(std::string_view cell, int summaryTableStyle);

// Fills the summary template (or, when it cannot be loaded, the default
// one) and saves it as .xls under `path`. Failures are told to the user
// and give false.
bool WriteSchoolMasterWorkbook(const SchoolModel& model, const std::filesystem::path& path,
                               const std::filesystem::path& summaryTemplatePath, int summaryTableStyle,
                               Prompter& prompter);

}  // namespace kestrin::spreadsheet

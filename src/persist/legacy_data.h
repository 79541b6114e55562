// Reading an old data folder: a folder of fixed-record ".data" files that
// projects were kept in before the single project file. Only reading is
// supported, apart from "WorkDays.data", which is written and never read.
// Records that name grades, classes, teachers or courses that do not exist,
// and records whose day, period or slot lies outside the model's ranges, are
// skipped; a damaged file never stops the process.
#pragma once

#include "model/school_model.h"

#include <filesystem>
#include <string>

namespace kestrin {

// The files of a data folder and the size of their records.
namespace legacy {
inline constexpr const char* kSchool = "School.data";
inline constexpr const char* kGrade = "Grade.data";
inline constexpr const char* kCouHour = "CouHour.data";
inline constexpr const char* kCourse = "Course.data";
inline constexpr const char* kTeacher = "Teacher.data";
inline constexpr const char* kTcWork = "TcWork.data";
inline constexpr const char* kReject = "Reject.data";
inline constexpr const char* kLinkCou = "LinkCou.data";
inline constexpr const char* kComCls = "ComCls.data";
inline constexpr const char* kClsCons = "ClsCons.data";
inline constexpr const char* kTcCons = "TcCons.data";
inline constexpr const char* kCouProp = "CouProp.data";
inline constexpr const char* kWeekCon = "WeekCon.data";
inline constexpr const char* kHandArrTab = "HandArrTab.data";
inline constexpr const char* kClsTab = "ClsTab.data";
inline constexpr const char* kTcTab = "TcTab.data";
inline constexpr const char* kBufferTab = "BufferTab.data";
inline constexpr const char* kWorkDays = "WorkDays.data";
}  // namespace legacy

// Reads the school, its grades, classes, course catalogues, teachers, their
// assignments and every condition of the folder into the model (which the
// caller has emptied). The eight data files are read twice, so that a record
// naming something that appears later in the order still applies. Every
// class takes an entry for each course of its grade's catalogue. Fails when
// "School.data" cannot be read, and nothing else is read then. Only reads:
// the default rules are laid by the open flow (editing/open_project.h).
// Why a file of the folder could not be read.
std::string UnreadableLegacyFileText(const std::filesystem::path& file);

Result ReadLegacyData(SchoolModel& model, const std::filesystem::path& folder);

// Gives the school `days` days of `periods` periods (all of them day-time
// periods, split into morning and afternoon), gives every grade that many
// periods on days 1..days, and writes "WorkDays.data" into the folder.
// Fails with why the file could not be written (the model is changed then
// all the same). Days outside 1..7 or periods outside 1..15 change nothing
// and fail.
Result SetWorkDays(SchoolModel& model, const std::filesystem::path& folder, int days, int periods);

}  // namespace kestrin

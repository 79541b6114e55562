// An old data folder carried in one fuzz input: the files' contents in the
// order of kFolderFiles, each ended by kFileSeparator (a missing piece is an
// absent file).
#pragma once

#include "persist/legacy_data.h"

#include <array>
#include <string_view>

namespace kestrin::fuzz {

inline constexpr std::string_view kFileSeparator = "\n#KESTRIN-FILE#\n";
inline constexpr std::array<const char*, 17> kFolderFiles = {
    legacy::kSchool,  legacy::kGrade,      legacy::kCouHour, legacy::kCourse,  legacy::kTeacher,   legacy::kTcWork,
    legacy::kReject,  legacy::kLinkCou,    legacy::kComCls,  legacy::kClsCons, legacy::kTcCons,    legacy::kCouProp,
    legacy::kWeekCon, legacy::kHandArrTab, legacy::kClsTab,  legacy::kTcTab,   legacy::kBufferTab,
};

}  // namespace kestrin::fuzz

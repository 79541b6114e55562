// The help pages that ship with the program (Chinese HTML pages, one per
// help topic), shown in the program's help window.
#pragma once

#include <QString>

#include <filesystem>

namespace kestrin::ui {

// Help topics by the page name the program has always used.
namespace help {
inline constexpr const char* kClassTimetable = "bjkb.html";
inline constexpr const char* kMovingLessons = "tk.html";
inline constexpr const char* kTeacherTimetable = "jskb.html";
inline constexpr const char* kOddEvenWeeks = "dszk.html";
inline constexpr const char* kDataEntry = "sjlr.html";
inline constexpr const char* kPlacementFeatures = "pktz.html";
inline constexpr const char* kCourseMaxima = "ksfb.html";
inline constexpr const char* kFixedLessons = "sgyp.html";
inline constexpr const char* kConditions = "pktj.html";
inline constexpr const char* kWorkflow = "czlc.html";
inline constexpr const char* kTutorial = "syjc.html";
inline constexpr const char* kSchedulingService = "dpfw.html";
}  // namespace help

// The folder of the help pages: beside the installed program
// (../share/kestrin/help), else the source tree's docs/help.
std::filesystem::path HelpFolder();
// Shows a help page in the help window; false when the page is missing.
bool OpenHelpPage(const char* page);

}  // namespace kestrin::ui

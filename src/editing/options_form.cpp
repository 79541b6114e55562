/*
 * Moves the scheduling options between the model and the options window. CurrentOptions turns the
 * four stored modes into list positions for the form, and ApplyOptions turns the chosen positions
 * back into modes and decides which export layout is in effect. Before the side-by-side layout is
 * accepted, LargestTeacherGroup counts the teachers in each group. AcceptSummaryTemplate checks a
 * chosen workbook path and writes it to the profile.
 */
#include "editing/options_form.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace kestrin {
namespace {

using spreadsheet::TimetableExportMode;

// A mode list position kept inside the list's three items.
int ModeIndex(int value) { return std::clamp(value, 0, 2); }
template <typename Mode>
int ModeIndex(Mode mode) {
    // Goes through the stored number, so a mode stored as 5 shows as position 2 and one stored as
    // -1 shows as position 0.
    return ModeIndex(StoredNumber(mode));
}
template <typename Mode>
Mode ModeOfIndex(int index) {
    // The form's position is clamped first, so an out-of-range list position still yields one of
    // the three modes.
    return ModeFromNumber<Mode>(ModeIndex(index));
}

std::string Lower(std::string_view text) {
    std::string s(text);
    // The cast to unsigned char keeps bytes above 127, such as those of Chinese path text, a valid
    // argument to std::tolower.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

OptionsForm CurrentOptions(const SchoolModel& m, TimetableExportMode exportMode) {
    OptionsForm form;
    form.qualityMode = ModeIndex(m.options.qualityMode);
    form.progressMode = ModeIndex(m.options.progressMode);
    form.concentrateMode = ModeIndex(m.options.concentrateMode);
    form.amPmConsecutiveMode = ModeIndex(m.options.amPmConsecutiveMode);
    form.exportMode = exportMode;
    form.backupFolder = m.backupFolder;
    form.templateFolder = m.templateFolder;
    return form;
}

GroupSize LargestTeacherGroup(const SchoolModel& m) {
    // The first pass counts teachers per group name. The second walks the teachers in list order
    // and, because the comparison is strict, keeps the first group to reach the top count. An
    // empty teacher list gives an empty group with 0 teachers.
    std::map<std::string, int> sizes;
    for (const Teacher& t : m.teachers) ++sizes[t.group];
    GroupSize largest;
    for (const Teacher& t : m.teachers) {
        const int n = sizes[t.group];
        if (n > largest.teachers) largest = {spreadsheet::TeacherGroupOf(t), n};
    }
    return largest;
}

TimetableExportMode ApplyOptions(SchoolModel& m, TimetableExportMode current, const OptionsForm& form,
                                 Prompter& prompter) {
    TimetableExportMode layout = form.exportMode;
    if (layout == TimetableExportMode::BookSideBySide) {
        const GroupSize largest = LargestTeacherGroup(m);
        // With 33 teachers in one group the side-by-side choice is dropped and the previous layout
        // is returned; 32 is still accepted.
        if (largest.teachers > kMaxTeachersSideBySide) {
            char text[512];
            std::snprintf(text, sizeof text, "%s下教师数量(%d)超过32人，不能选择教师一簿横向", largest.group.c_str(),
                          largest.teachers);
            prompter.inform(text, kReminderTitle);
            layout = current;
        }
    }
    m.options.qualityMode = ModeOfIndex<QualityMode>(form.qualityMode);
    m.options.progressMode = ModeOfIndex<ProgressMode>(form.progressMode);
    m.options.concentrateMode = ModeOfIndex<ConcentrateMode>(form.concentrateMode);
    m.options.amPmConsecutiveMode = ModeOfIndex<AmPmMode>(form.amPmConsecutiveMode);
    if (!form.backupFolder.empty()) m.backupFolder = form.backupFolder;
    if (!form.templateFolder.empty()) m.templateFolder = form.templateFolder;
    return layout;
}

std::optional<std::string> AcceptSummaryTemplate(std::string_view path, Profile& profile, Prompter& prompter) {
    // The test lowercases the path and looks for the substring, so "X.XLSX" passes as well as
    // "x.xls".
    if (Lower(path).find(".xls") == std::string::npos) {
        prompter.inform("你打开的文件格式不正确，请确保打开的文件格式为xls或者xlsx格式", kReminderTitle);
        return std::nullopt;
    }
    profile.setText(profile_keys::kSummaryTemplateSection, profile_keys::kSummaryTemplateFile, path);
    return std::string(path);
}

}  // namespace kestrin

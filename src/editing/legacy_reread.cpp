#include "editing/legacy_reread.h"

#include "common/text_format.h"
#include "editing/open_project.h"
#include "persist/legacy_data.h"
#include "persist/legacy_timetables.h"
#include "scheduler/clear_timetables.h"

namespace kestrin {

bool RestoreLegacyData(SchoolModel& model, const std::filesystem::path& folder, Prompter& prompter) {
    // Read aside first, so that a folder without data leaves the project whole.
    SchoolModel read;
    read.defaultAccessCode = model.defaultAccessCode;
    if (!ReadLegacyData(read, folder).ok()) {
        prompter.inform(Format(kLegacyNoData, folder.string().c_str()), kReminderTitle);
        return false;
    }
    LayLegacyDefaults(read);
    // The folder knows nothing of the scheduling options and the folders of
    // backups and templates: the project's stay.
    read.options = model.options;
    read.backupFolder = model.backupFolder;
    read.templateFolder = model.templateFolder;
    model = std::move(read);
    prompter.inform(kLegacyDataRestored, kReminderTitle);
    return true;
}

bool RestoreLegacyTimetables(SchoolModel& model, const std::filesystem::path& folder, Prompter& prompter) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder / legacy::kClsTab, ec) &&
        !std::filesystem::is_regular_file(folder / legacy::kTcTab, ec)) {
        prompter.inform(Format(kLegacyNoTimetables, folder.string().c_str()), kReminderTitle);
        return false;
    }
    // The cells are read over empty timetables, so that no lesson is counted twice.
    ClearTimetables(model);
    // Either timetable file may be missing, and so may the pending lessons.
    (void)ReadLegacyTeacherTimetables(model, folder);
    (void)ReadLegacyClassTimetables(model, folder);
    (void)ReadLegacyPending(model, folder);
    prompter.inform(kLegacyTimetablesRestored, kReminderTitle);
    return true;
}

}  // namespace kestrin

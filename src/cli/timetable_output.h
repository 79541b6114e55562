// The shared ending of the commands that rebuild timetables (schedule,
// clear): the result goes to OUT when given, else the project file itself
// is replaced after the automatic backup the desktop command writes.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string>

namespace kestrin::cli {

// Messages go to stderr; questions are answered "no".
class StderrPrompter final : public Prompter {
public:
    void inform(const std::string& text, const std::string& title) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    bool askOkCancel(const std::string& text, const std::string& title) override;
    std::optional<std::string> askText(const std::string& prompt) override;
};

// Before the timetables change: the backup of the project when the file
// itself will be replaced (no OUT). No backup, no overwrite: false (reason on
// stderr) when the backup folder or the backup file cannot be written, or when
// the save would replace another existing file (an old ".qvtb" name saves as
// ".qvtbx").
bool BackupBeforeReplacing(const SchoolModel& model, const std::string& file, const std::string& out,
                           Prompter& prompter);

// Saves the model to OUT, or over FILE; false (reason on stderr) on failure.
bool SaveTimetableResult(const SchoolModel& model, const std::string& file, const std::string& out);

}  // namespace kestrin::cli

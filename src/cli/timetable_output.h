// The shared ending of the commands that rebuild timetables (schedule,
// clear): the result goes to OUT when given, else the project file itself
// is replaced after the automatic backup the desktop command writes.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <iostream>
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

// Without OUT the result replaces FILE; an old ".qvtb" name is saved as
// ".qvtbx", and an existing file of that name is another project of which no
// backup exists: false (reason on stderr) then, before any work is done.
bool MayReplaceTarget(const std::string& file, const std::string& out);

// Before the timetables change: the backup of the project when the file
// itself will be replaced (no OUT). No backup, no overwrite: false (reason on
// stderr) when the backup folder or the backup file cannot be written.
bool BackupBeforeReplacing(const SchoolModel& model, const std::string& out, Prompter& prompter);

// Saves the model to OUT, or over FILE, and says where on `notice`; false
// (reason on stderr) on failure.
bool SaveTimetableResult(const SchoolModel& model, const std::string& file, const std::string& out,
                         std::ostream& notice = std::cout);

}  // namespace kestrin::cli

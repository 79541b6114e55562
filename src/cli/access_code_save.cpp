/*
 * PrepareCodeSave must succeed before any code changes, so the backup holds the unchanged project;
 * SaveAccessCodes then writes it, with messages on stderr.
 */
#include "cli/access_code_save.h"

#include "cli/timetable_output.h"

#include <iostream>

namespace kestrin::cli {

bool PrepareCodeSave(const SchoolModel& model, const std::string& file, const std::string& out) {
    StderrPrompter prompter;
    return MayReplaceTarget(file, out) && BackupBeforeReplacing(model, out, prompter);
}

bool SaveAccessCodes(const SchoolModel& model, const std::string& file, const std::string& out) {
    return SaveTimetableResult(model, file, out, std::cerr);
}

}  // namespace kestrin::cli

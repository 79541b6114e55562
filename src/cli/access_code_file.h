// The project file has no place for teachers' look-up codes, so the command
// line keeps them beside it: FILE.codes, one "name<TAB>code" line per teacher.
#pragma once

#include "model/school_model.h"

#include <string>

namespace kestrin::cli {

std::string AccessCodeFileOf(const std::string& project);
// Puts the six-digit codes of the file on the teachers it names.
void ReadAccessCodeFile(SchoolModel& model, const std::string& project);
// false (reason on stderr) when the file cannot be written.
bool WriteAccessCodeFile(const SchoolModel& model, const std::string& project);

}  // namespace kestrin::cli

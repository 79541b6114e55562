// The look-up codes given on the command line are kept in the project file
// itself: OUT when given, else FILE after the automatic backup. Messages go
// to stderr, so that stdout keeps only what the command lists.
#pragma once

#include "model/school_model.h"

#include <string>

namespace kestrin::cli {

// Before codes are given: false (reason on stderr) when FILE may not be
// replaced or its backup cannot be written.
bool PrepareCodeSave(const SchoolModel& model, const std::string& file, const std::string& out);
// Saves the project with its codes; false (reason on stderr) on failure.
bool SaveAccessCodes(const SchoolModel& model, const std::string& file, const std::string& out);

}  // namespace kestrin::cli

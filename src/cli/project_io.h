// Opening a project for a command as the desktop program opens one (an old
// ".qvtb" name falls back to its data folder), with the reason on stderr
// when it fails.
#pragma once

#include "model/school_model.h"

#include <filesystem>

namespace kestrin::cli {

bool OpenProject(SchoolModel& model, const std::filesystem::path& file);

}  // namespace kestrin::cli

// Opening a project for a command as the desktop program opens one (an old
// ".qvtb" name falls back to its data folder), with the reason on stderr
// when it fails.
#pragma once

#include "model/school_model.h"

#include <filesystem>

namespace kestrin::cli {

bool OpenProject(SchoolModel& model, const std::filesystem::path& file);
// One warning line on stderr when the class and teacher timetables clash,
// naming the first clash; nothing for a clean school.
void WarnOfClashes(const SchoolModel& model);

}  // namespace kestrin::cli

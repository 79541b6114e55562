// The 选班排课 window for the documentation, on a generated grade of 600
// students (the demo school has none): the students with the combination
// chart, the teaching classes and blocks after sectioning, and a student's
// week after a scheduling run.
#pragma once

#include <filesystem>
#include <functional>

#include <QWidget>

namespace kestrin::testing {

using SaveElectivesShot = std::function<void(QWidget&, const std::filesystem::path&)>;
void SaveElectivesWindows(const std::filesystem::path& scratch, const std::filesystem::path& out,
                          const SaveElectivesShot& save);

}  // namespace kestrin::testing

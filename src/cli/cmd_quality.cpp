// `kestrin-cli quality FILE`: the timetable quality report, one row a line.
#include "cli/commands.h"
#include "cli/project_command.h"

#include "reports/quality_report.h"

#include <iostream>

namespace kestrin::cli {

void addQualityCommand(CLI::App& app, CliOutcome& outcome) {
    AddProjectCommand(app, outcome, "quality", "课表质量统计：按十三项排课条件逐项检查课表，列出不满足之处",
                      [](SchoolModel& model) {
                          for (const std::string& row : BuildQualityReport(model)) std::cout << row << "\n";
                          return 0;
                      });
}

}  // namespace kestrin::cli

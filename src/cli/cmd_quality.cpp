// `kestrin-cli quality FILE [-o REPORT]`: the timetable quality report, one
// row a line, and with -o written to a workbook.
#include "cli/cli_prompter.h"
#include "cli/commands.h"
#include "cli/project_command.h"

#include "reports/quality_export.h"
#include "reports/quality_report.h"

#include <iostream>

namespace kestrin::cli {

// The output option is added after AddProjectCommand returns the subcommand. The callback reads
// out through the shared_ptr, so it sees the parsed value when it runs.
void addQualityCommand(CLI::App& app, CliOutcome& outcome) {
    auto out = std::make_shared<std::string>();
    auto* cmd = AddProjectCommand(app, outcome, "quality",
                                  "课表质量统计：按十三项排课条件逐项检查课表，列出不满足之处；某门课课表与待排课合计多"
                                  "于周课时时，另列“14.周课时”",
                                  [out](SchoolModel& model) {
                                      const std::vector<std::string> rows = BuildQualityReport(model);
                                      // Without -o each report row is printed as one line and the
                                      // exit code is 0.
                                      if (out->empty()) {
                                          for (const std::string& row : rows) std::cout << row << "\n";
                                          return 0;
                                      }
                                      CliPrompter prompter;
                                      // With -o the rows go to ExportQualityReport, and its
                                      // failure gives exit code 1.
                                      return ExportQualityReport(rows, *out, prompter) ? 0 : 1;
                                  });
    cmd->add_option(
        "-o,--output", *out,
        "写入工作簿（工作表“课表质量”）；文件名不含 .xls 或 .xlsx 时加上 .xls，以 .xlsx 结尾时写 .xlsx 格式");
}

}  // namespace kestrin::cli

// `kestrin-cli clear FILE [-o OUT]`: "清空课表" without the window.
#include "cli/commands.h"
#include "cli/project_io.h"
#include "cli/timetable_output.h"

#include "editing/scheduling_flow.h"

#include <iostream>

namespace kestrin::cli {

void addClearCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand("clear",
                                   "清空课表：清空所有班级和所有教师的课表（不包括手动固定的课表）。\n"
                                   "不给 -o 时覆盖原文件，覆盖前先写自动备份");
    // shared_ptr holders keep FILE and -o alive for the callback, which runs after this function
    // has returned.
    auto file = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "项目文件 (.qvtbx / .qvtb)")->required();
    cmd->add_option("-o,--output", *out, "结果写入此文件，原文件不变");
    cmd->callback([file, out, &outcome] {
        SchoolModel model;
        StderrPrompter prompter;
        // The steps short-circuit in order: the target check, then opening, then clearing. Any
        // failure exits with 1 and nothing is saved. The backup step is handed to
        // ClearTimetablesFlow as a callback, so that flow decides when the backup is written.
        if (!MayReplaceTarget(*file, *out) || !OpenProject(model, *file) ||
            !ClearTimetablesFlow(model, [&] { return BackupBeforeReplacing(model, *out, prompter); })) {
            outcome.code = 1;
            return;
        }
        std::cout << "课表清空完毕\n";
        // The result goes to -o when given, otherwise it overwrites FILE; a failed save gives 1.
        outcome.code = SaveTimetableResult(model, *file, *out) ? 0 : 1;
    });
}

}  // namespace kestrin::cli

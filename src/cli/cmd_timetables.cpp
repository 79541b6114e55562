// `kestrin-cli timetables FILE -o FOLDER`: every teacher, class and public
// room timetable in the school's template, and the whole-school tables.
#include "cli/cli_prompter.h"
#include "cli/commands.h"
#include "cli/project_command.h"

#include "common/clock.h"
#include "exchange/timetable_export.h"
#include "exchange/timetable_start.h"
#include "persist/backup.h"
#include "persist/user_folders.h"
#include "worker/report_queue.h"
#include "worker/worker.h"

#include <filesystem>
#include <iostream>

namespace kestrin::cli {
namespace {

namespace fs = std::filesystem;
using namespace kestrin::spreadsheet;

struct TimetablesArgs {
    std::string folder;
    // Cast straight to TimetableExportMode; the option's check keeps it within 0..2.
    int mode = 0;
    std::string templateFile;
    std::string summaryTemplate;
    bool noTeacherNames = false;
    bool noClassNames = false;
    int summaryStyle = kSummaryDefaultStyle;
    bool yes = false;
};

// The folder this program runs from: timetables never go there.
fs::path ProgramFolder() {
    // Reads /proc/self/exe. On any error it returns an empty path, which is passed on unchanged.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The two name options are inverted from their --no-... flags. The template folder comes from
// EffectiveFolder over the project's folder and the default. An empty summary template falls back
// to 总表模版.xls in the default template folder.
TimetableExportOptions OptionsOf(const TimetablesArgs& a, const SchoolModel& model) {
    TimetableExportOptions o;
    o.mode = static_cast<TimetableExportMode>(a.mode);
    o.classTableTeacherNames = !a.noTeacherNames;
    o.teacherTableClassNames = !a.noClassNames;
    o.summaryTableStyle = a.summaryStyle;
    o.templateLocation.chosen = a.templateFile;
    o.templateLocation.folder = EffectiveFolder(model.templateFolder, DefaultTemplateFolder());
    o.summaryTemplatePath =
        a.summaryTemplate.empty() ? DefaultTemplateFolder() / "总表模版.xls" : fs::path(a.summaryTemplate);
    o.today = SystemClock().now();
    return o;
}

// Runs the export on the worker and prints its progress texts.
TimetableExportResult RunExport(SchoolModel& model, const fs::path& folder, TimetableExportOptions options,
                                Prompter& prompter) {
    // result is shared with the command so the worker can fill it and this function can read it
    // after wait().
    auto result = std::make_shared<TimetableExportResult>();
    ReportQueue queue;
    Worker worker(model, queue);
    auto command = MakeSaveTimetablesCommand(model, folder, std::move(options), prompter, result);
    // The total is read before the command is moved into the worker.
    const int total = command->finalValue();
    worker.start(std::move(command));
    // Reads reports until the final one arrives or next() yields nothing. For example, position 3
    // of 40 prints [3/40] followed by the text.
    while (const auto report = queue.next()) {
        if (report->text) std::cout << "[" << report->position << "/" << total << "] " << *report->text << "\n";
        if (report->final) break;
    }
    // Waits for the worker to finish before result is read.
    worker.wait();
    return *result;
}

// All checks come before any writing: template file, timetables, then side-by-side mode. A backup,
// the folder and its acceptance follow. Returns 1 on any refusal, and 0 only when the template was
// ready and no file failed.
int ExportTimetables(SchoolModel& model, const TimetablesArgs& a) {
    CliPrompter prompter(a.yes);
    if (!a.templateFile.empty() && !fs::is_regular_file(a.templateFile)) {
        std::cerr << "找不到课表模版：" << a.templateFile << "\n";
        return 1;
    }
    if (!CheckTimetablesToExport(model, prompter)) return 1;
    if (a.mode == static_cast<int>(TimetableExportMode::BookSideBySide) && !CheckSideBySideMode(model, prompter))
        return 1;
    const SystemClock clock;
    // The backup's outcome is not checked, so the export proceeds either way.
    WriteBackup(model, clock, prompter, DefaultBackupFolder());

    const fs::path folder(a.folder);
    std::error_code ec;
    // Errors from create_directories are ignored and is_directory decides, so an existing folder
    // passes.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        std::cerr << "无法创建文件夹：" << a.folder << "\n";
        return 1;
    }
    // The program's folder is passed in for comparison, and it may be empty.
    if (!AcceptTimetableFolder(folder, ProgramFolder(), prompter)) return 1;

    const TimetableExportResult result = RunExport(model, folder, OptionsOf(a, model), prompter);
    std::cout << "已保存" << result.written << "个文件到：" << folder.string() << "\n";
    return result.templateReady && result.failures.empty() ? 0 : 1;
}

}  // namespace

// AddProjectCommand loads the project and passes in the model. The options are added to the
// returned subcommand and read from the shared args when the callback runs.
void addTimetablesCommand(CLI::App& app, CliOutcome& outcome) {
    auto args = std::make_shared<TimetablesArgs>();
    auto* cmd =
        AddProjectCommand(app, outcome, "timetables", "按课表模版导出全部教师、班级和公共教室课表，以及学校总课表",
                          [args](SchoolModel& model) { return ExportTimetables(model, *args); });
    cmd->add_option("-o,--output", args->folder, "保存课表的文件夹（不存在时创建）")->required();
    cmd->add_option("--mode", args->mode, "0 一班一表一教一表；1 一班一簿一教一簿横向；2 一班一簿一教一簿纵向")
        ->check(CLI::Range(0, 2));
    cmd->add_option("--template", args->templateFile,
                    "课表模版（.xls 或 .xlsx）；默认为模版文件夹中的“课表模版.xls”，没有时自动创建");
    cmd->add_option("--summary-template", args->summaryTemplate,
                    "学校总课表模版；默认为模版文件夹中的“总表模版.xls”，没有时使用内置模版");
    cmd->add_flag("--no-teacher-names", args->noTeacherNames, "班级课表中不写教师姓名");
    cmd->add_flag("--no-class-names", args->noClassNames, "教师课表中不写班级名称");
    cmd->add_option("--summary-style", args->summaryStyle,
                    "学校总课表样式：3 教师姓名和课程全称，2 只写教师姓名，1 只写课程全称，0 都不写")
        ->check(CLI::Range(0, 3));
    cmd->add_flag("--yes", args->yes, "待排课中还有课时仍然导出");
}

}  // namespace kestrin::cli

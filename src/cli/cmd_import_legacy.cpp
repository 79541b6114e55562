// `kestrin-cli import-legacy FOLDER -o OUT`: an old data folder as a project.
#include "cli/commands.h"

#include "editing/open_project.h"
#include "persist/legacy_data.h"
#include "persist/project_archive.h"

#include <iostream>

namespace kestrin::cli {

// Opens the legacy folder into an empty model and refuses a period count the project file cannot
// hold, then saves. Each failure prints a reason and sets exit code 1.
void addImportLegacyCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand(
        "import-legacy", "读取旧版数据文件夹（School.data 等）的数据、课表、固定课表和待排课程，另存为项目文件");
    auto folder = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    cmd->add_option("FOLDER", *folder, "旧版数据文件夹")->required();
    cmd->add_option("-o,--output", *out, "要写入的项目文件（扩展名总是改为 .qvtbx）")->required();
    cmd->callback([folder, out, &outcome] {
        SchoolModel model;
        // Any failure of OpenLegacyFolder is reported as the folder lacking a readable
        // legacy::kSchool file.
        if (!OpenLegacyFolder(model, *folder).ok()) {
            std::cerr << "读取数据文件夹失败：" << *folder << "\n文件夹中没有可读的 " << legacy::kSchool << "\n";
            outcome.code = 1;
            return;
        }
        // A project file holds at most 14 periods a day; a folder may say 15.
        if (model.info.periodsPerDay > kMaxUsablePeriods) {
            // The check runs before SaveProject, so an oversized day never reaches the output
            // file.
            std::cerr << "数据文件夹中每天" << model.info.periodsPerDay << "节，项目文件每天最多" << kMaxUsablePeriods
                      << "节，没有写入文件\n";
            outcome.code = 1;
            return;
        }
        const ArchiveResult saved = SaveProject(model, *out);
        if (!saved) {
            // As in import, an empty reason is reported as a folder with no grades.
            std::cerr << "保存项目失败：" << saved.path.string() << "\n"
                      << (saved.reason.empty() ? "数据文件夹中没有年级，没有写入文件" : saved.reason) << "\n";
            outcome.code = 1;
            return;
        }
        std::cout << "已导入 " << model.grades.size() << " 个年级、" << model.classes.size() << " 个班级、"
                  << model.teachers.size() << " 位教师：" << saved.path.string() << "\n";
    });
}

}  // namespace kestrin::cli

/*
 * Adapts project opening and the clash warning for commands, reporting on stderr. OpenProject
 * turns OpenProjectFile's result into a bool, printing the failure reason or noting a read from
 * the data folder. WarnOfClashes prints the library warning's line together with its first clash.
 */
#include "cli/project_io.h"

#include "editing/open_project.h"
#include "reports/clash_warning.h"

#include <iostream>

namespace kestrin::cli {

bool OpenProject(SchoolModel& model, const std::filesystem::path& file) {
    const OpenResult result = OpenProjectFile(model, file);
    if (!result)
        std::cerr << "打开项目失败：" << file.string() << "\n" << result.reason << "\n";
    else if (result.fromDataFolder)
        std::cerr << "已从数据文件夹读取：" << LegacyFolderOf(file).string() << "\n";
    return result.ok;
}

}  // namespace kestrin::cli

namespace kestrin::cli {

void WarnOfClashes(const SchoolModel& model) {
    const ClashWarning warning = kestrin::WarnOfClashes(model);
    if (warning) std::cerr << "警告：" << warning.line << "（第一处：" << warning.first.front() << "）\n";
}

}  // namespace kestrin::cli

#include "cli/project_io.h"

#include "persist/project_archive.h"

#include <iostream>

namespace kestrin::cli {

bool OpenProject(SchoolModel& model, const std::filesystem::path& file) {
    const ArchiveResult result = LoadProject(model, file);
    if (!result) std::cerr << "打开项目失败：" << file.string() << "\n" << result.reason << "\n";
    return result.ok;
}

}  // namespace kestrin::cli

/*
 * Opens a project by name: first as a project file through LoadProject, and only when that fails,
 * for an old ".qvtb" name, from the data folder of the same name via ReadLegacyFolder.
 */
#include "persist/open_project.h"

#include "model/cell_text.h"
#include "persist/legacy_data.h"
#include "persist/legacy_timetables.h"
#include "persist/project_archive.h"

namespace kestrin {

namespace {
constexpr std::string_view kOldExtension = ".qvtb";
}

std::filesystem::path LegacyFolderOf(const std::filesystem::path& file) {
    // E.g. "/d/school.qvtb" gives "/d/school"; "school.qvtbx" and a bare ".qvtb" (whose extension
    // is empty) give nothing.
    if (file.extension() != kOldExtension || file.stem().empty()) return {};
    return file.parent_path() / file.stem();
}

OpenResult OpenProjectFile(SchoolModel& model, const std::filesystem::path& file) {
    OpenResult result;
    if (!ContainsAfterFirst(file.filename().string(), kOldExtension)) {
        result.reason = kUnknownFormatMessage;
        return result;
    }
    const ArchiveResult archive = LoadProject(model, file);
    if (archive) {
        result.ok = true;
        return result;
    }
    result.reason = archive.reason;
    const std::filesystem::path folder = LegacyFolderOf(file);
    if (folder.empty()) return result;
    // The folder is read into an emptied model, not on top of what the failed archive load left.
    model.clear();
    if (ReadLegacyFolder(model, folder)) {
        result = OpenResult{true, true, {}};
        return result;
    }
    // The archive's reason is kept and the folder's reason appended after a line break.
    result.reason += "\n数据文件夹" + folder.string() + "中没有可读的" + legacy::kSchool;
    return result;
}

}  // namespace kestrin

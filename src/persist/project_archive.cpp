/*
 * Works out the name a project is saved under and saves and reads project files; turning the model
 * into bytes and back is left to EncodeProject and ReadProjectBytes. SaveReplacesAnotherFile uses
 * ProjectFileName to warn before a save lands on another existing file.
 */
#include "persist/project_archive.h"

#include "model/cell_text.h"
#include "persist/atomic_file.h"

namespace kestrin {

std::filesystem::path ProjectFileName(const std::filesystem::path& requested) {
    const std::string name = requested.filename().string();
    const auto dot = name.rfind('.');
    std::string fixed;
    // A dot inside the first character does not start an extension: "plan.qvtb" becomes
    // "plan.qvtbx", ".hidden" becomes ".hidden.qvtbx".
    if (dot != std::string::npos && dot >= FirstCharLength(name))
        fixed = name.substr(0, dot) + std::string(kProjectExtension);
    else
        fixed = name + std::string(kProjectExtension);
    return requested.parent_path() / fixed;
}

bool SaveReplacesAnotherFile(const std::filesystem::path& opened) {
    const std::filesystem::path target = ProjectFileName(opened);
    // The same path means the save overwrites the opened file itself, which is expected.
    if (target == opened) return false;
    std::error_code ec;
    if (!std::filesystem::exists(target, ec)) return false;
    // equivalent catches two paths naming one file, e.g. through a link; if the check fails it
    // returns false, so the file counts as another one.
    return !std::filesystem::equivalent(opened, target, ec);
}

bool HasRenameSection(const std::filesystem::path& file) {
    return ContainsAfterFirst(file.filename().string(), kProjectExtension);
}

ArchiveResult SaveProject(const SchoolModel& model, const std::filesystem::path& file) {
    ArchiveResult result;
    result.path = ProjectFileName(file);
    // No grades: ok stays false with an empty reason, but path is already set.
    if (model.grades.empty()) return result;
    const Result written = WriteFileAtomically(result.path, EncodeProject(model));
    result.ok = written.ok();
    result.reason = written.reason();
    return result;
}

ArchiveResult ReadProjectFile(SchoolModel& model, const std::filesystem::path& file, StoredSettings& stored) {
    const Expected<std::string> bytes = ReadWholeFile(file);
    if (!bytes) {
        // Emptied here too, so a file that cannot be read leaves the model as empty as a failed
        // ReadProjectBytes does.
        model.clear();
        ArchiveResult result;
        result.reason = bytes.reason();
        result.path = file;
        return result;
    }
    // Whether the rename section is read is decided by the file name, not by the bytes.
    ArchiveResult result = ReadProjectBytes(model, *bytes, HasRenameSection(file), stored);
    result.path = file;
    return result;
}

}  // namespace kestrin

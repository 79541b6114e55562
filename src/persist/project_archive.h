// The project file (".qvtbx"): all data of one school and its timetables in
// one binary file of 31 sections, texts in GBK. Records name classes, grades,
// teachers and courses by name; the reader rebuilds the model through its
// ordinary operations and treats every file as possibly damaged.
#pragma once

#include "model/school_model.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrin {

inline constexpr int kArchiveVersion = 1;
inline constexpr std::string_view kProjectExtension = ".qvtbx";

struct ArchiveResult {
    bool ok = false;
    std::string reason;          // why it failed, for the user
    std::filesystem::path path;  // the file actually written or read
    // After a load: the silent conflict check of the loaded timetables
    // (1 clean, 0 a synchronised group failed, -1 class and teacher clash).
    int conflictResult = 1;
    explicit operator bool() const { return ok; }
};

// The name a project is saved under: from the last "." of the file name on
// (when that "." is not its first character) the extension becomes ".qvtbx";
// a name without one gets ".qvtbx" appended. Folders are never looked at.
std::filesystem::path ProjectFileName(const std::filesystem::path& requested);
// Whether saving a project opened from `opened` would replace a different
// file that exists: an old ".qvtb" name is saved as ".qvtbx", and a file of
// that name may be another project of which no backup exists.
bool SaveReplacesAnotherFile(const std::filesystem::path& opened);
// Whether the file name says ".qvtbx" (after its first character): only such
// files carry the class-rename section.
bool HasRenameSection(const std::filesystem::path& file);

// The bytes of the project file.
std::string EncodeProject(const SchoolModel& model);
// Rebuilds the model from the bytes of a project file. The model is emptied
// first; on failure it is left empty and the reason is given.
ArchiveResult DecodeProject(SchoolModel& model, std::string_view bytes, bool withRenames);

// Saves under ProjectFileName(file), replacing the old file only once the new
// one is complete. A project without grades is not written (ok = false, no
// reason).
ArchiveResult SaveProject(const SchoolModel& model, const std::filesystem::path& file);
// Empties the model and reads the project file into it.
ArchiveResult LoadProject(SchoolModel& model, const std::filesystem::path& file);

}  // namespace kestrin

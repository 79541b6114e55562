// The project file (".qvtbx"): all data of one school and its timetables in
// one binary file of 31 sections, texts in GBK. Records name classes, grades,
// teachers and courses by name; the reader rebuilds the model through its
// ordinary operations and treats every file as possibly damaged.
#pragma once

#include "model/school_model.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr int kArchiveVersion = 1;
inline constexpr std::string_view kProjectExtension = ".qvtbx";

struct ArchiveResult {
    bool ok = false;
    std::string reason;          // why it failed, for the user
    std::filesystem::path path;  // the file actually written or read
    explicit operator bool() const { return ok; }
};

// A placement grade or course maximum the file stores. The open flow lays
// the default rules for the final calendar and puts these back over them.
// The entry points into the model just read and holds until it changes.
struct StoredQuality {
    CourseHours* entry;
    int day, period, value;
};
struct StoredLimit {
    CourseHours* entry;
    bool perDay;
    int index, value;
};

// What the reader leaves for the open flow, beside the model itself.
struct StoredSettings {
    // The calendar as the file gives it before its early and evening
    // sections: the defaults were first laid for it when the class entries
    // had been read, and a slot the final calendar does not reach keeps them.
    SchoolInfo entryCalendar;
    std::vector<StoredQuality> qualities;
    std::vector<StoredLimit> limits;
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
// Reads the bytes of a project file into the model, and the stored grades
// and maxima into `stored`. The model is emptied first; on failure it is
// left empty and the reason is given. Only reads: the default rules, the
// placed-lesson counts and the conflict check are the open flow's
// (editing/open_project.h).
ArchiveResult ReadProjectBytes(SchoolModel& model, std::string_view bytes, bool withRenames, StoredSettings& stored);

// Saves under ProjectFileName(file), replacing the old file only once the new
// one is complete. A project without grades is not written (ok = false, no
// reason).
ArchiveResult SaveProject(const SchoolModel& model, const std::filesystem::path& file);
// Empties the model and reads the project file into it (ReadProjectBytes).
ArchiveResult ReadProjectFile(SchoolModel& model, const std::filesystem::path& file, StoredSettings& stored);

}  // namespace kestrin

// Opening a project by name, as the open commands, the command line and a
// dropped file do: the project file first and, for an old ".qvtb" name that
// cannot be read as one, the data folder of the same name without ".qvtb".
#pragma once

#include "model/school_model.h"

#include <filesystem>
#include <string>

namespace kestrin {

inline constexpr const char* kUnknownFormatMessage = "不可识别的文件格式，请选择后缀名为qvtb的文件";

struct OpenResult {
    bool ok = false;
    bool fromDataFolder = false;  // the project came from an old data folder
    std::string reason;           // why it failed, for the user
    explicit operator bool() const { return ok; }
};

// The data folder an old project name stands for: the name without its
// ".qvtb" extension; nothing for any other name.
std::filesystem::path LegacyFolderOf(const std::filesystem::path& file);

// Empties the model and opens the project. A name without ".qvtb" in it is
// refused before anything changes. After a failure of the readers the model
// holds what they had loaded.
OpenResult OpenProjectFile(SchoolModel& model, const std::filesystem::path& file);

}  // namespace kestrin

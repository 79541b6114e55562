// What the template dialog does with a file the user picks or asks for:
// a chosen template is checked for its weekday and period cells before it
// becomes the template location; a new default template is made, stored as
// the location, and offered to be opened.
#pragma once

#include "common/profile.h"
#include "common/prompter.h"
#include "model/time_grid.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kestrin::spreadsheet {

// The template location kept in the settings ("" when none was chosen).
std::filesystem::path StoredTemplatePath(const Profile& profile);
void StoreTemplatePath(Profile& profile, const std::filesystem::path& path);

// "选择模版": the file must be .xls or .xlsx, readable, and hold a cell for
// every weekday and period of the school; each problem is told to the user.
// A good template becomes the stored location (true).
bool ChooseTemplate(const std::filesystem::path& file, const SchoolInfo& info, Profile& profile, Prompter& prompter);

// Which question follows a default template made at the user's request.
enum class TemplateCreatedBy {
    ExportPanel,     // "模板已经成功创建到如下路径：…"
    TemplateDialog,  // "课表模版已经成功创建到如下位置：…"
};

// "创建模版": makes the default template in the folder, stores it as the
// location and asks whether to open it. Gives the file to open when the
// user says yes; nothing when it was not made or the user said no.
std::optional<std::filesystem::path> CreateTemplateForUser(const SchoolInfo& info, const std::filesystem::path& folder,
                                                           TemplateCreatedBy by, Profile& profile, Prompter& prompter);

}  // namespace kestrin::spreadsheet

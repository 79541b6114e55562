// 发布到文件夹: the school page and every class's week as static files in a
// folder (index.html, class/NAME.html), for a school without a server.
// Teachers' weeks are left out: a folder cannot check a look-up code.
#pragma once

#include "common/result.h"
#include "exchange/publication.h"

#include <filesystem>

namespace kestrin {

inline constexpr const char* kLookupFolderNote =
    "发布到文件夹只包含学校首页和各班课表。教师课表需要凭查询码查看，静态文件无法核对查询码，因此不包含教师课表。";

// Writes the pages; a class whose name cannot be a file name is left out.
// Each file is written safely (the old one stays when a write fails).
Result WriteLookupFolder(const Publication& publication, const std::filesystem::path& folder);

}  // namespace kestrin

/*
 * Writes the school's look-up pages as static files. Class links are set to point at
 * class/NAME.html, and the teacher form is left out. Files are written one at a time, and the
 * first failure is returned while files already written stay in place.
 */
#include "exchange/lookup_folder.h"

#include "exchange/lookup_pages.h"
#include "persist/atomic_file.h"

namespace kestrin {

Result WriteLookupFolder(const Publication& pub, const std::filesystem::path& folder) {
    std::error_code ec;
    // Creating class/ also creates the folder itself.
    std::filesystem::create_directories(folder / "class", ec);
    if (ec) return Result::Fail("无法创建文件夹 " + (folder / "class").string() + "：" + ec.message());
    PageLinks links;
    links.classSuffix = ".html";
    links.teacherForm = false;
    // Links name the files as they are stored (browsers decode the escapes).
    if (Result r = WriteFileAtomically(folder / "index.html", SchoolPage(pub, links)); !r) return r;
    for (const auto& c : pub.classes) {
        // A class whose name is not a plain name gets no page, although the index may still list
        // it.
        if (!IsPlainName(c.name)) continue;
        // A day of 0 highlights no column. The back link is relative because the page sits one
        // level below index.html.
        std::string page = WeekPage(pub, c.name + " 课表", c, 0, "../index.html", "");
        if (Result r = WriteFileAtomically(folder / "class" / (c.name + ".html"), page); !r) return r;
    }
    return Result::Ok();
}

}  // namespace kestrin

// The look-up pages of a publication: plain HTML made for a phone first
// (readable at 360 px without zooming), Simplified Chinese, everything
// inline (no script, font or picture from elsewhere). The server serves them;
// 发布到文件夹 writes the school and class pages as static files.
#pragma once

#include "exchange/publication.h"

#include <string>

namespace kestrin {

// How the pages link to each other: the server's paths, or files in a folder.
struct PageLinks {
    std::string classPrefix = "class/";  // from the school page to a class
    std::string classSuffix;             // ".html" for files
    std::string schoolFromClass = "./";  // from a class page back to the school page
    bool teacherForm = true;             // a folder cannot check codes
};

std::string HtmlEscape(std::string_view text);
// Percent-encodes every byte but unreserved ASCII.
std::string UrlEncode(std::string_view text);

// The school's page: grades with their classes, the teacher look-up form
// and, when the publication holds students, the students' look-up form.
std::string SchoolPage(const Publication& pub, const PageLinks& links);
// One week; `today` (1..7, 0 for none) is highlighted. `extraHtml` follows the table.
std::string WeekPage(const Publication& pub, const std::string& title, const PublishedWeek& week, int today,
                     const std::string& backLink, const std::string& extraHtml);
// Every class's week on one page, for the officer.
std::string MasterPage(const Publication& pub);
// A plain page that says what happened and what to do.
std::string MessagePage(const std::string& title, const std::string& text, const std::string& backLink,
                        const std::string& extraHtml = {});

}  // namespace kestrin

/*
 * Builds the HTML pages for published timetables: the school index, one week table per class or
 * person, a master page of every class, and a message page. Every page goes through Page, which
 * adds the shared head and inline style and escapes the title, heading and subtitle. Bodies are
 * inserted as given, so callers escape any text they put into a body. Links use the prefix and
 * suffix from PageLinks with the class name URL-encoded.
 */
#include "exchange/lookup_pages.h"

#include "model/time_grid.h"

#include <cstdio>

namespace kestrin {

namespace {

constexpr const char* kStyle =
    "body{margin:0;font-family:sans-serif;font-size:15px;color:#222;background:#fafafa}"
    "header{background:#2d6a4f;color:#fff;padding:10px 12px}header h1{font-size:18px;margin:0}"
    "header p{margin:4px 0 0;font-size:12px;opacity:.9}main{padding:8px;max-width:960px;margin:auto}"
    "h2{font-size:16px;margin:14px 0 6px}ul.classes{list-style:none;padding:0;margin:0;display:flex;"
    "flex-wrap:wrap;gap:6px}ul.classes a{display:block;padding:8px 10px;background:#fff;border:1px solid #ccc;"
    "border-radius:6px;color:#1b4332;text-decoration:none}"
    "table{width:100%;border-collapse:collapse;table-layout:fixed;background:#fff;font-size:12px}"
    "th,td{border:1px solid #ccc;padding:3px 2px;text-align:center;word-break:break-all;white-space:pre-line}"
    "th{background:#e9f5ee}th.row{width:2.6em}.today{background:#fff3bf}"
    "form{background:#fff;border:1px solid #ccc;border-radius:6px;padding:10px;display:grid;gap:8px}"
    "input,button{font-size:16px;padding:8px}button{background:#2d6a4f;color:#fff;border:0;border-radius:6px}"
    "p.note{font-size:13px;color:#555}a{color:#1b4332}"
    "@media(min-width:700px){table{font-size:14px}th,td{padding:6px}}";

std::string Page(const std::string& title, const std::string& heading, const std::string& sub,
                 const std::string& body) {
    // The body and backLink strings are inserted without escaping; only title, heading and sub go
    // through HtmlEscape.
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
           "<meta name=\"referrer\" content=\"no-referrer\"><title>" +
           HtmlEscape(title) + "</title><style>" + kStyle + "</style></head><body><header><h1>" + HtmlEscape(heading) +
           "</h1>" + (sub.empty() ? "" : "<p>" + HtmlEscape(sub) + "</p>") + "</header><main>" + body +
           "</main></body></html>\n";
}

std::string Subtitle(const Publication& pub) {
    std::string sub = pub.schoolYear;
    // Each part gets its separator only when something comes before it, so an empty year with term
    // 2 gives "第2学期", and with nothing set the subtitle is empty.
    if (pub.term > 0) sub += (sub.empty() ? "" : " ") + std::string("第") + std::to_string(pub.term) + "学期";
    if (!pub.publishedAt.empty()) sub += (sub.empty() ? "" : " · ") + std::string("发布于 ") + pub.publishedAt;
    return sub;
}

std::string WeekTable(const Publication& pub, const PublishedWeek& week, int today) {
    std::string html = "<table><thead><tr><th class=\"row\">节次</th>";
    // Days are numbered from 1 for headers and for today, so a today of 0 highlights no column.
    for (int d = 1; d <= pub.days; ++d)
        html += std::string("<th") + (d == today ? " class=\"today\"" : "") + ">" + std::string(kDayNames[d]) + "</th>";
    html += "</tr></thead><tbody>";
    for (int p = 0; p < pub.periods; ++p) {
        html += "<tr><th class=\"row\">" + HtmlEscape(pub.rowLabels[p]) + "</th>";
        // The cells are indexed [day][period] from 0, which is why the day is compared as d + 1.
        for (int d = 0; d < pub.days; ++d)
            html += std::string("<td") + (d + 1 == today ? " class=\"today\"" : "") + ">" +
                    HtmlEscape(week.cells[d][p]) + "</td>";
        html += "</tr>";
    }
    return html + "</tbody></table>";
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Works byte by byte; UTF-8 multi-byte characters pass through unchanged because none of their
    // bytes match these ASCII cases.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string UrlEncode(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // Only unreserved ASCII characters are kept. Every other byte becomes %XX in upper-case
        // hex, so a space gives %20 and each Chinese character gives three escapes.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Four bytes hold '%', two hex digits and the terminating NUL.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string SchoolPage(const Publication& pub, const PageLinks& links) {
    std::string body;
    if (links.teacherForm)
        body +=
            "<h2>教师课表查询</h2><form method=\"post\" action=\"teacher\">"
            "<label>姓名 <input name=\"name\" required maxlength=\"32\" autocomplete=\"name\"></label>"
            "<label>查询码 <input name=\"code\" required inputmode=\"numeric\" pattern=\"[0-9]{6}\" maxlength=\"6\" "
            "autocomplete=\"off\"></label><button type=\"submit\">查询我的课表</button></form>"
            "<p class=\"note\">查询码是排课老师发给您的六位数字。</p>";
    // The student form appears only on served pages that have the teacher form and at least one
    // published student.
    if (links.teacherForm && !pub.students.empty())
        body +=
            "<h2>学生课表查询</h2><form method=\"post\" action=\"student\">"
            "<label>学号 <input name=\"id\" required maxlength=\"32\" autocomplete=\"off\"></label>"
            "<label>查询码 <input name=\"code\" required inputmode=\"numeric\" pattern=\"[0-9]{6}\" maxlength=\"6\" "
            "autocomplete=\"off\"></label><button type=\"submit\">查询我的课表</button></form>"
            "<p class=\"note\">学生的查询码由班主任或排课老师发放；走班的节次显示你的教学班、任课教师和教室。</p>";
    if (!links.teacherForm) body += "<p class=\"note\">这里只有班级课表；教师课表请向排课老师索取。</p>";
    body += "<h2>班级课表</h2>";
    auto classList = [&](const std::string& grade) {
        std::string items;
        for (const auto& c : pub.classes)
            if (c.grade == grade)
                items += "<li><a href=\"" + links.classPrefix + UrlEncode(c.name) + links.classSuffix + "\">" +
                         HtmlEscape(c.name) + "</a></li>";
        return items;
    };
    // Classes are grouped in the order of pub.grades, and a grade with no classes gets no heading.
    for (const auto& grade : pub.grades) {
        std::string items = classList(grade);
        if (!items.empty()) body += "<h2>" + HtmlEscape(grade) + "</h2><ul class=\"classes\">" + items + "</ul>";
    }
    return Page(pub.schoolName + " 课表查询", pub.schoolName + " 课表查询", Subtitle(pub), body);
}

std::string WeekPage(const Publication& pub, const std::string& title, const PublishedWeek& week, int today,
                     const std::string& backLink, const std::string& extraHtml) {
    std::string body = WeekTable(pub, week, today) + extraHtml;
    // backLink is put into the href as given.
    if (!backLink.empty()) body += "<p><a href=\"" + backLink + "\">返回学校课表首页</a></p>";
    return Page(title + " - " + pub.schoolName, title, pub.schoolName + " · " + Subtitle(pub), body);
}

std::string MasterPage(const Publication& pub) {
    std::string body;
    // Each table passes 0 as today, so no day is highlighted on the master page.
    for (const auto& c : pub.classes) body += "<h2>" + HtmlEscape(c.name) + "</h2>" + WeekTable(pub, c, 0);
    return Page(pub.schoolName + " 总课表", pub.schoolName + " 总课表", Subtitle(pub), body);
}

std::string MessagePage(const std::string& title, const std::string& text, const std::string& backLink,
                        const std::string& extraHtml) {
    // The text is escaped but extraHtml is inserted as given.
    std::string body = "<p>" + HtmlEscape(text) + "</p>" + extraHtml;
    if (!backLink.empty()) body += "<p><a href=\"" + backLink + "\">返回</a></p>";
    return Page(title, title, "", body);
}

}  // namespace kestrin

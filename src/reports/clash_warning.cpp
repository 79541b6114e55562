/*
 * Turns a conflict report's clash text into a warning. It splits the text into lines, counts them,
 * keeps the first few, and words a status line and a message box text from them. The model
 * overload first runs the silent cross-check.
 */
#include "reports/clash_warning.h"

#include "common/text_format.h"

#include <algorithm>
#include <string_view>

namespace kestrin {

namespace {

// The report's lines, each ending in "\r\n"; a last line without one counts too.
std::vector<std::string> reportLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        const std::string_view line = text.substr(0, end);
        // Empty pieces are skipped, so a trailing "\r\n" or a blank line adds nothing to the
        // count.
        if (!line.empty()) lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 2);
    }
    return lines;
}

}  // namespace

ClashWarning WarnOfClashes(const ConflictReport& report) {
    ClashWarning warning;
    const std::vector<std::string> lines = reportLines(report.clashes);
    warning.count = static_cast<int>(lines.size());
    if (lines.empty()) return warning;
    // Keeps at most kClashesNamed lines: with 5 clashes, first holds 3.
    warning.first.assign(lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), kClashesNamed));
    warning.line = Format("班级课表与教师课表有%d处冲突，请用“工具→冲突检测”查看并改正", warning.count);
    // With 5 clashes the heading reads "其中前几处：" over 3 lines; with 2 clashes it reads "冲突：" over
    // both.
    warning.message = warning.line + "。\n\n" + (warning.count > kClashesNamed ? "其中前几处：" : "冲突：");
    for (const std::string& clash : warning.first) warning.message += "\n" + clash;
    return warning;
}

ClashWarning WarnOfClashes(const SchoolModel& model) { return WarnOfClashes(CheckConflicts(model, false, nullptr)); }

}  // namespace kestrin

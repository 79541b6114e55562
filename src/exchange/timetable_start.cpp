/*
 * Checks made before an export starts. Each one tells or asks the user through the Prompter and
 * returns false when the export must not go on. CheckTimetablesToExport looks at timetable
 * contents, CheckSideBySideMode at group sizes for the side-by-side layout, and
 * AcceptTimetableFolder at where the files would go.
 */
#include "exchange/timetable_start.h"

#include "exchange/timetable_paths.h"
#include "model/cell_ops.h"

#include <algorithm>
#include <utility>

namespace kestrin::spreadsheet {
namespace {

// Example: a, b, c with "," gives "a,b,c". An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace

std::vector<std::string> ClassesWithEmptyTimetable(const SchoolModel& model) {
    std::vector<std::string> names;
    for (const SchoolClass& c : model.classes)
        if (c.timetable.count() < 1) names.push_back(c.name);
    return names;
}

std::vector<std::string> ClassesWithPendingLessons(const SchoolModel& model) {
    std::vector<std::string> entries;
    for (const SchoolClass& c : model.classes) {
        const int pending = PendingCount(c);
        // Each entry carries its own ';', so the list is joined with no separator below.
        if (pending > 0) entries.push_back(c.name + "(" + std::to_string(pending) + ");");
    }
    return entries;
}

bool CheckTimetablesToExport(const SchoolModel& model, Prompter& prompter) {
    // A model with no classes or no teachers stops here, before the per-class checks.
    if (model.classes.empty() || model.teachers.empty()) {
        prompter.inform("目前没有任何要保存的课表，请先排课产生课表才能导出课表", kReminderTitle);
        return false;
    }
    if (const auto empty = ClassesWithEmptyTimetable(model); !empty.empty()) {
        prompter.inform(
            "有" + std::to_string(empty.size()) + "个班级课表为空:" + Joined(empty, ",") + "，不可导出课表，请核查",
            kReminderTitle);
        return false;
    }
    if (const auto pending = ClassesWithPendingLessons(model); !pending.empty()) {
        // The user's answer becomes the result, so yes lets the export go on with incomplete
        // timetables.
        return prompter.askYesNo("有" + std::to_string(pending.size()) + "个班级待排课中还有课:" + Joined(pending, "") +
                                     "，导出的课表将不完整，确定要导出课表吗？",
                                 kPendingQuestionTitle);
    }
    return true;
}

bool CheckSideBySideMode(const SchoolModel& model, Prompter& prompter) {
    std::vector<std::pair<std::string, int>> groups;  // teacher order of first appearance
    for (const Teacher& t : model.teachers) {
        // Groups by the raw group field, so teachers with an empty group count together under an
        // empty name rather than kUngroupedTeachers.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == t.group; });
        if (it == groups.end())
            groups.emplace_back(t.group, 1);
        else
            ++it->second;
    }
    const auto largest = std::max_element(groups.begin(), groups.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
    // No teachers leaves groups empty, and the check passes. Among equally large groups,
    // max_element returns the first.
    if (largest == groups.end() || largest->second <= kMaxSideBySideTeachers) return true;
    prompter.inform(
        largest->first + "下教师数量(" + std::to_string(largest->second) + ")超过32人，不能选择教师一簿横向",
        kReminderTitle);
    return false;
}

bool AcceptTimetableFolder(const std::filesystem::path& folder, const std::filesystem::path& programFolder,
                           Prompter& prompter) {
    // SameFolder gives false when the paths cannot be compared, such as a folder not yet created,
    // so such a folder is accepted.
    if (SameFolder(folder, programFolder)) {
        prompter.inform("课表不能保存到排课软件所在目录，请更换保存路径", kTimetableFolderTitle);
        return false;
    }
    return true;
}

}  // namespace kestrin::spreadsheet

/*
 * Keeps the teacher-exclusion page's two lists in step with each teacher's `excludedTeacher`.
 * reload rebuilds the pair list and the free list from the model. add opens a row with a first
 * teacher or completes the open row with a second. remove clears both teachers and puts them back
 * on the free list. The `open_` flag alone tells add which of its two steps comes next, and only
 * the top row can be open.
 */
#include "editing/conditions/exclusions.h"

#include "common/text_format.h"
#include "reports/statistics.h"

#include <algorithm>

namespace kestrin {
namespace {

bool Listed(const std::vector<ExclusionRow>& rows, std::string_view name) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const ExclusionRow& r) { return r.teacher1 == name || r.teacher2 == name; });
}

}  // namespace

// Finds the teacher among the lesson statistics' loads and truncates the total to int; a teacher
// with no load counts as 0.
int TeacherWeekLessons(const SchoolModel& m, std::string_view teacher) {
    for (const TeacherLoad& load : TeacherLoads(m))
        if (load.name == teacher) return static_cast<int>(load.total);
    return 0;
}

ExclusionSession::ExclusionSession(SchoolModel& model, Prompter& prompter) : m_(model), prompter_(prompter) {
    reload();
}

void ExclusionSession::reload() {
    rows_.clear();
    free_.clear();
    open_ = false;
    // A teacher whose partner is already in a row is skipped, so a mutual pair A and B makes one
    // row, not two.
    for (const Teacher& t : m_.teachers)
        if (!t.excludedTeacher.empty() && !Listed(rows_, t.name)) rows_.push_back({t.name, t.excludedTeacher});
    for (const Teacher& t : m_.teachers)
        if (!Listed(rows_, t.name)) free_.push_back(t.name);
}

bool ExclusionSession::add(std::string_view selected) {
    if (selected.empty()) return prompter_.inform(kExclusionNoTeacher, kReminderTitle), false;
    Teacher* t = m_.FindTeacher(selected);
    if (!t) return prompter_.inform(kExclusionUnknownTeacher, kReminderTitle), false;
    // The caption is set before the existing-pair check, so it shows the selected teacher even
    // when the addition is refused.
    caption_ = Format(kExclusionCaption, t->name.c_str(), TeacherWeekLessons(m_, t->name));
    if (!t->excludedTeacher.empty()) {
        prompter_.inform(Format(kExclusionExists, t->name.c_str(), t->excludedTeacher.c_str()), kReminderTitle);
        return false;
    }
    return open_ ? completeRow(*t) : openRow(t->name);
}

// A first addition: a new row at the top with the teacher in "教师1".
bool ExclusionSession::openRow(const std::string& name) {
    if (Listed(rows_, name)) return false;
    rows_.insert(rows_.begin(), {name, ""});
    std::erase(free_, name);
    open_ = true;
    return true;
}

// A second addition: the pair is written to both teachers unless the two
// are one teacher or their lessons cannot fit into one week side by side.
bool ExclusionSession::completeRow(Teacher& second) {
    // The first teacher is read from the top row, where openRow put it. Worked bound: 5 days of 8
    // periods make a 40-lesson week, so teachers with 22 and 20 lessons (42 together) are refused.
    ExclusionRow& row = rows_.front();
    if (row.teacher1 == second.name) return prompter_.inform(kExclusionSameTeacher, kReminderTitle), false;
    Teacher* first = m_.FindTeacher(row.teacher1);
    if (!first) return prompter_.inform(kExclusionUnknownTeacher, kReminderTitle), false;
    const int week = m_.info.daysPerWeek * m_.info.periodsPerDay;
    if (TeacherWeekLessons(m_, first->name) + TeacherWeekLessons(m_, second.name) > week) {
        prompter_.inform(Format(kExclusionTooManyLessons, first->name.c_str(), second.name.c_str()), kReminderTitle);
        return false;
    }
    first->excludedTeacher = second.name;
    second.excludedTeacher = first->name;
    row.teacher2 = second.name;
    std::erase(free_, second.name);
    open_ = false;
    return true;
}

bool ExclusionSession::remove(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[row].teacher1.empty())
        return prompter_.inform(kExclusionNoRow, kReminderTitle), false;
    // Copied rather than referenced, because the row is erased below and both names are still
    // needed to free the teachers.
    const ExclusionRow pair = rows_[row];
    Teacher* first = m_.FindTeacher(pair.teacher1);
    if (!first) return prompter_.inform(kExclusionRemovedUnknown, kReminderTitle), false;
    first->excludedTeacher.clear();
    // Removing the open top row ends the pending pair, so the next add opens a new row instead of
    // completing one that is gone.
    if (row == 0 && open_) open_ = false;
    rows_.erase(rows_.begin() + row);
    freeTeacher(pair.teacher1);
    if (Teacher* second = m_.FindTeacher(pair.teacher2)) {
        second->excludedTeacher.clear();
        freeTeacher(pair.teacher2);
    }
    return true;
}

// The teacher goes back to the top of the teacher list.
void ExclusionSession::freeTeacher(const std::string& name) {
    if (std::find(free_.begin(), free_.end(), name) == free_.end()) free_.insert(free_.begin(), name);
}

}  // namespace kestrin

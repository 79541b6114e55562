/*
 * Edits synchronised-course rows in a private copy and writes them to the model's SyncGroupTable
 * only through save. ModelRows reads the table into SyncRow arrays, and the add, remove and set
 * methods change only rows_. save runs checkRow on every row before the table is cleared and
 * rewritten. unsaved compares the copy with the table, with empty rows dropped from both, and
 * close uses it to decide whether to ask the Prompter to save or discard.
 */
#include "editing/conditions/sync_courses.h"

#include "common/text_format.h"

#include <algorithm>

namespace kestrin {
namespace {

// The model table keeps pair k in columns 2k+1 (class) and 2k+2 (course);
// messages name the pair by its class column.
int ClassColumn(int pair) { return 2 * pair + 1; }
// A pair's course sits just right of its class: pair 2 reads columns 5 and 6, and column 0 is
// never used by a pair.
int CourseColumn(int pair) { return 2 * pair + 2; }

bool EmptyRow(const SyncRow& row) {
    return std::all_of(row.begin(), row.end(), [](const SyncPair& p) { return p.empty(); });
}

// The project's rows as the dialog shows them.
std::vector<SyncRow> ModelRows(const SyncGroupTable& t) {
    std::vector<SyncRow> rows;
    // Table rows count from 1, and at most kMaxRowsInUse of them are read; a negative count reads
    // none.
    for (int r = 1; r <= std::clamp(t.rowCount(), 0, SyncGroupTable::kMaxRowsInUse); ++r) {
        SyncRow row;
        for (int k = 0; k < kSyncPairs; ++k) row[k] = {t.at(r, ClassColumn(k)), t.at(r, CourseColumn(k))};
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::vector<std::string> SyncColumnHeaders() {
    // Five numerals give one class header and one course header each, so with the leading header
    // the list holds 11 names.
    static const char* const numbers[] = {"一", "二", "三", "四", "五"};
    std::vector<std::string> headers{"序号"};
    for (const char* n : numbers) {
        headers.push_back(std::string("班级") + n);
        headers.push_back(std::string("课程") + n);
    }
    return headers;
}

SyncCourseSession::SyncCourseSession(SchoolModel& model, Prompter& prompter) : m_(model), prompter_(prompter) {
    reload();
}

void SyncCourseSession::reload() { rows_ = ModelRows(m_.syncGroups); }

bool SyncCourseSession::addRow() {
    // The model's table keeps one row for its count: 127 groups at most.
    if (static_cast<int>(rows_.size()) >= SyncGroupTable::kMaxRowsInUse)
        return prompter_.inform(kSyncTooManyRows, kReminderTitle), false;
    rows_.emplace_back();
    return true;
}

bool SyncCourseSession::addPair(int row, std::string_view className, std::string_view course) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return prompter_.inform(kSyncNoRowToAdd, kReminderTitle), false;
    if (className.empty() || course.empty()) return false;
    for (SyncPair& p : rows_[row])
        if (p.empty()) {
            p = {std::string(className), std::string(course)};
            return true;
        }
    prompter_.inform(kSyncRowFull, kReminderTitle);
    return false;
}

bool SyncCourseSession::removeRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return prompter_.inform(kSyncNoRowToRemove, kReminderTitle), false;
    rows_.erase(rows_.begin() + row);
    return true;
}

void SyncCourseSession::setPair(int row, int pair, SyncPair value) {
    if (row >= 0 && row < static_cast<int>(rows_.size()) && pair >= 0 && pair < kSyncPairs)
        rows_[row][pair] = std::move(value);
}

// One row, pair by pair from the left, then its pairs together: equal
// weekly hours and a different teacher for each.
bool SyncCourseSession::checkRow(int number, const SyncRow& row) {
    // The comma expression shows the notice and returns false, so checking stops at the row's
    // first problem.
    auto refuse = [&](const std::string& text) { return prompter_.inform(text, kReminderTitle), false; };
    std::vector<const CourseHours*> entries;
    for (int k = 0; k < kSyncPairs; ++k) {
        const SyncPair& p = row[k];
        if (p.className.empty() && !p.course.empty()) return refuse(Format(kSyncMissingClass, number, ClassColumn(k)));
        if (!p.className.empty() && p.course.empty()) return refuse(Format(kSyncMissingCourse, number, ClassColumn(k)));
        const SchoolClass* c = m_.FindClass(p.className);
        // A missing class and a missing course both end as a null entry, but that only matters for
        // a pair that is not empty.
        const CourseHours* e = c ? FindCourseHours(*c, p.course) : nullptr;
        if (p.empty()) continue;
        // A row may only name class courses that exist, or it would be left dangling.
        if (!e) return refuse(Format(kSyncNoSuchCourse, number, ClassColumn(k), p.className.c_str(), p.course.c_str()));
        const char* course = p.course.c_str();
        if (e->weeklyHours == 0.0f) return refuse(Format(kSyncNoHours, number, ClassColumn(k), course));
        if (e->weeklyHours == 0.5f) return refuse(Format(kSyncHalfHour, number, ClassColumn(k), course));
        if (e->teacher.empty()) return refuse(Format(kSyncNoTeacher, number, ClassColumn(k), course));
        entries.push_back(e);
    }
    // Each collected entry's hours, cut to int, must match the first entry's hours; a row with no
    // filled pair has no entries and passes.
    for (const CourseHours* e : entries)
        if (static_cast<int>(e->weeklyHours) != static_cast<int>(entries.front()->weeklyHours))
            return refuse(Format(kSyncUnequalHours, number));
    // Every two entries are compared, so any teacher named twice in the row refuses it.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (entries[i]->teacher == entries[j]->teacher) return refuse(Format(kSyncSameTeacher, number));
    return true;
}

bool SyncCourseSession::save() {
    // Numbers start at 1 to match the rows the messages name; one refusal stops the save before
    // the table is touched, so the model keeps its old rows.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!checkRow(static_cast<int>(i) + 1, rows_[i])) return false;
    // Rows left without a pair carry no condition and are not kept.
    std::erase_if(rows_, EmptyRow);
    SyncGroupTable& t = m_.syncGroups;
    // The table is cleared and rewritten from row 1, so removed rows leave nothing behind and
    // dropped empty rows leave no gaps.
    t.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        for (int k = 0; k < kSyncPairs; ++k) {
            t.at(static_cast<int>(i) + 1, ClassColumn(k)) = rows_[i][k].className;
            t.at(static_cast<int>(i) + 1, CourseColumn(k)) = rows_[i][k].course;
        }
    t.setRowCount(static_cast<int>(rows_.size()));
    prompter_.inform(Format(kSyncSaved, static_cast<int>(rows_.size())), kReminderTitle);
    return true;
}

bool SyncCourseSession::unsaved() const {
    // Empty rows are dropped from both sides, so a row that was added and never filled does not
    // count as a change.
    std::vector<SyncRow> shown = rows_;
    std::erase_if(shown, EmptyRow);
    std::vector<SyncRow> stored = ModelRows(m_.syncGroups);
    std::erase_if(stored, EmptyRow);
    return shown != stored;
}

bool SyncCourseSession::close() {
    if (!unsaved()) return true;
    switch (prompter_.askSaveChanges(kSyncUnsaved, kReminderTitle)) {
        case SaveChoice::Save: return save();
        case SaveChoice::Discard: reload(); return true;
        case SaveChoice::Cancel: return false;
    }
    // Reached only for a SaveChoice value the switch does not list; the dialog then stays open.
    return false;
}

}  // namespace kestrin

/*
 * Cross-checks class and teacher timetables slot by slot in both directions, writing each mismatch
 * as one "\r\n"-ended line, and notes teacher cells that carry a week marker twice. The
 * synchronised groups are checked only when no clash was found: each later class's course slots
 * are compared with those of the group's first class. CheckConflicts runs these passes in order,
 * can show each finding through the prompter, and returns Clashes, SyncFailed or NoConflicts.
 */
#include "reports/conflict_check.h"

#include "common/text_format.h"
#include "model/cell_text.h"
#include "rules/slot_check.h"

#include <algorithm>

namespace kestrin {

namespace {

constexpr int kLastCheckedPeriod = kMaxUsablePeriods;  // period 15 takes no part

// Counts non-overlapping matches, because the search resumes after each whole match: "aaa" holds
// "aa" once.
int occurrences(std::string_view text, std::string_view what) {
    int n = 0;
    for (auto pos = text.find(what); pos != std::string_view::npos; pos = text.find(what, pos + what.size())) ++n;
    return n;
}

// The name before the first ":" of a cell ("" without one).
std::string_view headOf(std::string_view cell) {
    const auto colon = cell.find(':');
    return colon == std::string_view::npos ? std::string_view{} : cell.substr(0, colon);
}

// Every class lesson stands in its teacher's timetable naming the class.
void classPass(const SchoolModel& m, std::string& report) {
    for (const auto& c : m.classes)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kLastCheckedPeriod; ++p) {
                const std::string& cell = c.timetable.at(d, p);
                if (cell.empty()) continue;
                // A cell whose head names no teacher is skipped, not reported.
                const Teacher* t = m.FindTeacher(headOf(cell));
                if (!t) continue;
                const std::string& other = t->timetable.at(d, p);
                // Agreement is a substring test: the teacher's cell only has to contain the class
                // name somewhere, and an empty teacher cell always fails it.
                if (other.find(c.name) == std::string::npos)
                    report += Format("班级：%s  星期%d第%d节  课表:%s和教师课表:%s冲突", c.name.c_str(), d, p,
                                     cell.c_str(), other.c_str()) +
                              "\r\n";
            }
}

// Every teacher lesson stands in its class's timetable naming the teacher.
void teacherPass(const SchoolModel& m, ConflictReport& out) {
    for (const auto& t : m.teachers)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kLastCheckedPeriod; ++p) {
                const std::string& cell = t.timetable.at(d, p);
                if (cell.empty()) continue;
                // This runs before the class lookup, so doubled markers are noted even in cells
                // whose head names no class.
                if (occurrences(cell, "(单周)") > 1 || occurrences(cell, "(双周)") > 1)
                    out.doubledWeekMarkers.push_back(
                        Format("教师：%s的星期%d第%d节:%s冲突", t.name.c_str(), d, p, cell.c_str()));
                const SchoolClass* c = m.FindClass(headOf(cell));
                if (!c) continue;
                const std::string& other = c->timetable.at(d, p);
                if (other.find(t.name) == std::string::npos)
                    out.clashes += Format("教师：%s  星期%d第%d节  课表:%s和班级课表:%s冲突", t.name.c_str(), d, p,
                                          cell.c_str(), other.c_str()) +
                                   "\r\n";
            }
}

std::string syncPass(const SchoolModel& m) {
    std::string report;
    // Writes one line per failed slot, each ending in ";" and "\r\n".
    for (const SyncFailure& f : FindSyncFailures(m))
        report += Format("班级：%s 课程：%s 在星期：%d 节次：%d上的同步课程没有成功;", f.className.c_str(),
                         f.course.c_str(), f.day, f.period) +
                  "\r\n";
    return report;
}

}  // namespace

bool SlotList::contains(int day, int period) const {
    for (int i = 0; i < count; ++i)
        if (slots[i].day == day && slots[i].period == period) return true;
    return false;
}

SlotList FindCourseSlots(const SchoolInfo& info, const CourseHours& entry, const SchoolClass& c) {
    SlotList list;
    // Clamps to the timetable bounds even when the school info asks for more days or periods.
    const int lastDay = std::min(info.daysPerWeek, kMaxDays);
    const int lastPeriod = std::min(info.lastRegularPeriod(), kMaxPeriods);
    for (int d = 1; d <= lastDay; ++d)
        for (int p = std::max(info.firstRegularPeriod(), 1); p <= lastPeriod; ++p)
            if (IsLessonText(c.timetable.at(d, p), entry.teacher, entry.course)) {
                // Once 35 slots are filled, any further matches are dropped and the list is
                // returned as it stands.
                if (list.count == SlotList::kCapacity) return list;
                list.slots[list.count++] = {d, p};
            }
    return list;
}

// Every class of a synchronised group holds its course at the first class's slots.
std::vector<SyncFailure> FindSyncFailures(const SchoolModel& m) {
    std::vector<SyncFailure> out;
    const int rows = std::clamp(m.syncGroups.rowCount(), 0, SyncGroupTable::kMaxRowsInUse);
    for (int r = 1; r <= rows; ++r) {
        auto field = [&](int col) -> const std::string& { return m.syncGroups.at(r, col); };
        // Each row holds up to five class/course pairs: class in odd columns, course in even
        // columns. A row counts only when its first two pairs are filled.
        if (field(1).empty() || field(3).empty() || field(2).empty() || field(4).empty()) continue;
        if (!m.FindClass(field(1)) || !m.FindClass(field(3))) continue;
        SlotList reference;
        // Pair k sits in columns 2k-1 and 2k; for example, k=3 reads columns 5 and 6. The first
        // pair whose class or course entry is missing ends the row, so later pairs are not
        // examined.
        for (int k = 1; k <= 5; ++k) {
            const SchoolClass* c = m.FindClass(field(2 * k - 1));
            const CourseHours* e = c ? FindCourseHours(*c, field(2 * k)) : nullptr;
            if (!e) break;
            const SlotList slots = FindCourseSlots(m.info, *e, *c);
            // The first class's slots become the reference. Only a later class's slots outside it
            // are reported; reference slots that a later class lacks are not.
            if (k == 1) {
                reference = slots;
                continue;
            }
            for (int i = 0; i < slots.count; ++i) {
                const auto& s = slots.slots[i];
                if (!reference.contains(s.day, s.period)) out.push_back({c->name, e->course, s.day, s.period});
            }
        }
    }
    return out;
}

ConflictReport CheckConflicts(const SchoolModel& m, bool verbose, Prompter* prompter) {
    ConflictReport out;
    // Showing needs both verbose and a prompter, so a silent call may pass null and the prompter
    // is never touched.
    const bool show = verbose && prompter;
    classPass(m, out.clashes);
    teacherPass(m, out);
    if (show)
        for (const std::string& text : out.doubledWeekMarkers) prompter->inform(text, kReminderTitle);
    // With clashes present the sync pass is skipped, and syncReport stays empty.
    if (!out.clashes.empty()) {
        if (show) prompter->inform(out.clashes, kReminderTitle);
        out.result = kClashes;
        return out;
    }
    // The clean cross-check message appears before the sync pass, so a sync failure may still
    // follow it.
    if (show) prompter->inform("没有检测到课表冲突", kReminderTitle);
    out.syncReport = syncPass(m);
    if (!out.syncReport.empty()) {
        if (show) prompter->inform(out.syncReport, kReminderTitle);
        out.result = kSyncFailed;
        return out;
    }
    out.result = kNoConflicts;
    return out;
}

}  // namespace kestrin

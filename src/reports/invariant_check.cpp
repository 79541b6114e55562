/*
 * Checks the timetable rules after edits through separate passes, each appending one-line findings
 * to a shared list in a fixed order: lesson counts, class-teacher agreement, blocked slots, fixed
 * lessons, and optionally the blocked marks against a snapshot. The snapshot comes from
 * CaptureSlotConditions, which must be taken before the edits and passed to CheckInvariants
 * afterwards.
 */
#include "reports/invariant_check.h"

#include "common/text_format.h"
#include "model/cell_text.h"
#include "reports/conflict_check.h"

#include <algorithm>

namespace kestrin {

namespace {

using Owner = SlotConditions::Owner;

// Days run up to daysPerWeek without clamping; periods are clamped to kMaxPeriods.
template <typename F>
void forEachSlot(const SchoolInfo& info, F&& f) {
    for (int d = 1; d <= info.daysPerWeek; ++d)
        for (int p = 1; p <= std::min(info.periodsPerDay, kMaxPeriods); ++p) f(d, p);
}

// Every class course holds its weekly lessons: no surplus, none missing.
void checkLessonCounts(const SchoolModel& m, bool countMissing, std::vector<std::string>& out) {
    // A surplus is reported whatever countMissing says.
    const std::vector<std::string> surplus = SurplusLessons(m);
    out.insert(out.end(), surplus.begin(), surplus.end());
    if (!countMissing) return;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) {
            const int required = RequiredLessons(e);
            const EntryLessons n = CountEntryLessons(c, e);
            // Timetable and pending lessons count together: 3 placed plus 1 pending against 5
            // required reports "少了1节".
            const int total = n.inTimetable + n.pending;
            if (total < required)
                out.push_back(Format("%s的%s少了%d节：课表和待排课共%d节，周课时为%d节", c.name.c_str(),
                                     e.course.c_str(), required - total, total, required));
        });
}

// Class and teacher timetables tell the same lessons.
void checkTimetablesAgree(const SchoolModel& m, std::vector<std::string>& out) {
    const ConflictReport report = CheckConflicts(m, false, nullptr);
    // Only the Clashes result counts here; a sync failure passes this check.
    if (report.result != kClashes) return;
    // Keeps only the first clash line; without a '\r', find gives npos and the whole text is kept.
    std::string first = report.clashes.substr(0, report.clashes.find('\r'));
    out.push_back("班级课表与教师课表不一致：" + first);
}

// No lesson on a slot the user blocked.
void checkBlockedSlots(const SchoolModel& m, std::vector<std::string>& out) {
    forEachSlot(m.info, [&](int d, int p) {
        for (const SchoolClass& c : m.classes)
            if (c.slotState.at(d, p) == kSlotBlocked && !c.timetable.at(d, p).empty())
                out.push_back(
                    Format("%s在星期%d第%d节限制排课，却排了%s", c.name.c_str(), d, p, c.timetable.at(d, p).c_str()));
        for (const Teacher& t : m.teachers)
            if (t.slotState.at(d, p) == kSlotBlocked && !t.timetable.at(d, p).empty())
                out.push_back(Format("教师%s在星期%d第%d节限制排课，却排了%s", t.name.c_str(), d, p,
                                     t.timetable.at(d, p).c_str()));
    });
}

// A fixed lesson stands in the timetable, and only fixed slots carry the fixed mark.
void checkFixedLessons(const SchoolModel& m, std::vector<std::string>& out) {
    forEachSlot(m.info, [&](int d, int p) {
        for (const SchoolClass& c : m.classes) {
            const std::string& fixed = c.fixedLessons.at(d, p);
            // The timetable cell must equal the fixed text exactly.
            if (!fixed.empty() && c.timetable.at(d, p) != fixed)
                out.push_back(Format("%s星期%d第%d节的固定课%s不在课表中（课表为“%s”）", c.name.c_str(), d, p,
                                     fixed.c_str(), c.timetable.at(d, p).c_str()));
            if (fixed.empty() && c.slotState.at(d, p) == kSlotFixed)
                out.push_back(Format("%s星期%d第%d节标为固定课，却没有固定课", c.name.c_str(), d, p));
        }
        for (const Teacher& t : m.teachers)
            if (t.slotState.at(d, p) == kSlotFixed && t.timetable.at(d, p).empty())
                out.push_back(Format("教师%s星期%d第%d节标为固定课，却没有课", t.name.c_str(), d, p));
    });
}

// The user's blocks are as they were: an edit neither set nor cleared one.
void checkConditionsKept(const SchoolModel& m, const SlotConditions& before, std::vector<std::string>& out) {
    // Compares two captures as sets of owner, name, day and period; a renamed class therefore
    // shows up as one block cleared and one set.
    const SlotConditions now = CaptureSlotConditions(m);
    auto name = [](const auto& key) {
        const auto& [owner, who, d, p] = key;
        // Teacher keys are prefixed "教师"; class keys show the bare class name.
        return Format("%s%s星期%d第%d节", owner == Owner::Teacher ? "教师" : "", who.c_str(), d, p);
    };
    for (const auto& key : before.blocked)
        if (!now.blocked.contains(key)) out.push_back(name(key) + "的不排课设置被调课改掉了");
    for (const auto& key : now.blocked)
        if (!before.blocked.contains(key)) out.push_back(name(key) + "被调课设成了不排课");
}

}  // namespace

std::vector<std::string> SurplusLessons(const SchoolModel& m) {
    std::vector<std::string> out;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) {
            const int required = RequiredLessons(e);
            const EntryLessons n = CountEntryLessons(c, e);
            const int total = n.inTimetable + n.pending;
            if (total > required)
                out.push_back(Format("%s的%s多出%d节：课表和待排课共%d节，周课时只有%d节", c.name.c_str(),
                                     e.course.c_str(), total - required, total, required));
        });
    return out;
}

SlotConditions CaptureSlotConditions(const SchoolModel& m) {
    SlotConditions s;
    forEachSlot(m.info, [&](int d, int p) {
        for (const SchoolClass& c : m.classes)
            if (c.slotState.at(d, p) == kSlotBlocked) s.blocked.insert({Owner::Class, c.name, d, p});
        for (const Teacher& t : m.teachers)
            if (t.slotState.at(d, p) == kSlotBlocked) s.blocked.insert({Owner::Teacher, t.name, d, p});
    });
    return s;
}

// With no conditions given, the block comparison is skipped.
std::vector<std::string> CheckInvariants(const SchoolModel& m, const SlotConditions* conditions, bool countMissing) {
    std::vector<std::string> out;
    checkLessonCounts(m, countMissing, out);
    checkTimetablesAgree(m, out);
    checkBlockedSlots(m, out);
    checkFixedLessons(m, out);
    if (conditions) checkConditionsKept(m, *conditions, out);
    return out;
}

}  // namespace kestrin

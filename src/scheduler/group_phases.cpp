/*
 * Places lessons that several classes share at one time. A sync row pairs up to five classes with
 * a course each, and every class keeps its own teacher. A merged row names one teacher, a course
 * and up to five classes. For each row the members are gathered, their arrangeable slots are
 * intersected into run.grid, and a random candidate is picked. Class and teacher cells are then
 * written, placed is increased and the slot is marked reserved.
 */
#include "scheduler/group_phases.h"
#include "model/cell_text.h"

#include "common/text_format.h"
#include "model/cell_ops.h"
#include "rules/merged_lessons.h"
#include "rules/slot_check.h"
#include "scheduler/placement.h"

#include <vector>

namespace kestrin {

namespace {

// One class of a group with the entry and teacher it takes part with.
struct GroupMember {
    SchoolClass* schoolClass = nullptr;
    CourseHours* entry = nullptr;
    Teacher* teacher = nullptr;
};

// Whether the sync member may join: not placed yet and taught by a known
// teacher. The two refusals the user must fix are shown.
bool syncMemberReady(SchedulingRun& run, const GroupMember& g) {
    const SchoolClass& c = *g.schoolClass;
    const CourseHours& e = *g.entry;
    // Synchronised lessons are placed all together, so a member with even one lesson already
    // placed refuses the group.
    if (e.placed >= 1) {
        run.prompter.inform(
            Format("在对课程进行同步编排时发现班级：%s-课程：%s已经排了%f节课，导致无法进行课程同步编排，"
                   "请核实修正后再排课",
                   c.name.c_str(), e.course.c_str(), static_cast<double>(e.placed)),
            kAppTitle);
        return false;
    }
    if (e.teacher.empty()) {
        run.prompter.inform(Format("班级：%s中的课程：%s没有安排任课教师，无法继续，请修正数据后再执行同步操作",
                                   c.name.c_str(), e.course.c_str()),
                            kAppTitle);
        return false;
    }
    // A teacher name that matches no teacher refuses the member without a message.
    return run.model.FindTeacher(e.teacher) != nullptr;
}

// A teacher cannot give the synchronised lesson in two classes at once.
bool teacherAlreadyInGroup(SchedulingRun& run, const std::vector<GroupMember>& group, const GroupMember& g) {
    // Teachers are compared by pointer, so a teacher who appears in two members ends the group at
    // the second one.
    for (const GroupMember& other : group)
        if (other.teacher == g.teacher) {
            run.notes.push_back(Format("同步课程：班级：%s-课程：%s与班级：%s的任课教师相同，无法同步编排",
                                       g.schoolClass->name.c_str(), g.entry->course.c_str(),
                                       other.schoolClass->name.c_str()));
            return true;
        }
    return false;
}

// The classes of a sync row up to the first one that cannot take part.
std::vector<GroupMember> syncGroupOf(SchedulingRun& run, int row) {
    SchoolModel& m = run.model;
    std::vector<GroupMember> group;
    // Pair k uses class column 1 + 2k and course column 2 + 2k, which covers columns 1 to 10. The
    // first member that fails stops the scan, and the members before it are kept.
    for (int k = 0; k < 5; ++k) {
        SchoolClass* c = m.FindClass(m.syncGroups.at(row, 1 + 2 * k));
        if (!c) break;
        CourseHours* e = FindCourseHours(*c, m.syncGroups.at(row, 2 + 2 * k));
        if (!e) break;
        GroupMember g{c, e, nullptr};
        if (!syncMemberReady(run, g)) break;
        g.teacher = m.FindTeacher(e->teacher);
        if (teacherAlreadyInGroup(run, group, g)) break;
        group.push_back(g);
    }
    return group;
}

// Flags every day-time slot at which each member passes the rule check with
// the entry `entryOf` gives it.
template <typename EntryOf>
void collectGroupCandidates(SchedulingRun& run, const std::vector<GroupMember>& group, EntryOf entryOf) {
    const SchoolModel& m = run.model;
    const RunWeek w = RunWeekOf(m.info);
    // Evening periods are left out: with 9 periods a day, 2 of them evening, and a run week of 9,
    // the last usable period is 7.
    const int last = std::min(w.periods, m.info.periodsPerDay - m.info.eveningPeriods);
    run.grid.clear();
    ArrangeableWeek all;
    // Every slot starts as true and is ANDed with each member's week, so a slot survives only if
    // every member can take it there.
    for (auto& row : all.at) row.fill(true);
    for (const GroupMember& g : group) {
        const ArrangeableWeek week =
            ArrangeableSlots(m, *g.schoolClass, entryOf(g), m.options.minGrade(), w.days, last);
        for (int d = 1; d <= w.days; ++d)
            for (int p = 1; p <= last; ++p) all.at[d][p] = all.at[d][p] && week.at[d][p];
    }
    // run.grid is cleared first and then holds only the shared candidates that PickRandomCandidate
    // draws from.
    for (int d = 1; d <= w.days; ++d)
        for (int p = 1; p <= last; ++p)
            if (all.at[d][p]) run.grid.set(d, p);
}

// One synchronised lesson in every member, each with its own teacher.
void placeSyncLesson(const std::vector<GroupMember>& group, DayPeriod s) {
    for (const GroupMember& g : group) {
        SchoolClass& c = *g.schoolClass;
        SetClassCell(c, s.day, s.period, MakeClassCell(g.teacher->name, g.entry->course));
        SetTeacherCell(*g.teacher, s.day, s.period, MakeTeacherCell(c.name, g.entry->course));
        g.entry->placed += 1;
        // The slot is reserved for both the class and its teacher.
        c.slotState.at(s.day, s.period) = kSlotReserved;
        g.teacher->slotState.at(s.day, s.period) = kSlotReserved;
    }
}

// The existing classes of a merged row, when the row may be scheduled.
std::vector<GroupMember> mergedGroupOf(SchoolModel& m, int row) {
    const std::string& course = m.mergedGroups.at(row, 1);
    // Columns 2 and 3 must both name existing classes, so a merged group always has at least two
    // members.
    if (!m.FindClass(m.mergedGroups.at(row, 2)) || !m.FindClass(m.mergedGroups.at(row, 3))) return {};
    std::vector<GroupMember> group;
    for (int col = 2; col <= 6; ++col) {
        SchoolClass* c = m.FindClass(m.mergedGroups.at(row, col));
        if (!c) continue;
        CourseHours* e = FindCourseHours(*c, course);
        // If any member lacks the course or already has a lesson of it placed, the whole row is
        // dropped.
        if (!e || e->placed >= 1) return {};
        group.push_back({c, e, nullptr});
    }
    return group;
}

}  // namespace

void ScheduleSyncGroups(SchedulingRun& run) {
    SchoolModel& m = run.model;
    for (int row = 1; row <= m.syncGroups.rowCount() && row < SyncGroupTable::kRows; ++row) {
        // Rows whose first or second class is missing are skipped before any message is shown.
        if (!m.FindClass(m.syncGroups.at(row, 1)) || !m.FindClass(m.syncGroups.at(row, 3))) continue;
        const std::vector<GroupMember> group = syncGroupOf(run, row);
        if (group.empty()) continue;
        // The number of attempts is the first member's weekly hours, truncated: 3.0 gives 3. An
        // attempt that finds no slot is not repeated, so fewer lessons may end up placed.
        const int attempts = static_cast<int>(group.front().entry->weeklyHours);
        for (int a = 0; a < attempts; ++a) {
            // Each member is checked against its own entry.
            collectGroupCandidates(run, group, [](const GroupMember& g) -> const CourseHours& { return *g.entry; });
            if (const DayPeriod s = PickRandomCandidate(run); s.found()) placeSyncLesson(group, s);
        }
    }
}

void ScheduleMergedGroups(SchedulingRun& run) {
    SchoolModel& m = run.model;
    for (int row = 1; row <= m.mergedGroups.rowCount() && row < MergedGroupTable::kRows; ++row) {
        const std::vector<GroupMember> group = mergedGroupOf(m, row);
        if (group.empty()) continue;
        // The teacher is looked up or created by name. A null result skips the row.
        Teacher* teacher = m.FindOrCreateTeacher(m.mergedGroups.at(row, 0));
        if (!teacher) continue;
        CourseHours& a = *group.front().entry;
        const std::string course = m.mergedGroups.at(row, 1);
        std::vector<SchoolClass*> classes;
        for (const GroupMember& g : group) classes.push_back(g.schoolClass);
        // One teacher cell text, naming all member classes, is written at every placed slot.
        const std::string teacherText = MergedTeacherText(classes, course);
        // The loop is bounded both by k < weeklyHours + 1 and by the first entry's placed count: 3
        // hours give k = 1..3, and so does 2.5, since 3 < 3.5.
        for (int k = 1; static_cast<float>(k) < a.weeklyHours + 1 && a.placed < a.weeklyHours; ++k) {
            // Every member is checked against the first member's entry, so that entry's slot
            // grades and limits apply to all classes.
            collectGroupCandidates(run, group, [&](const GroupMember&) -> const CourseHours& { return a; });
            const DayPeriod s = PickRandomCandidate(run);
            if (!s.found()) continue;
            SetTeacherCell(*teacher, s.day, s.period, teacherText);
            teacher->slotState.at(s.day, s.period) = kSlotReserved;
            for (const GroupMember& g : group) {
                SetClassCell(*g.schoolClass, s.day, s.period, MakeClassCell(teacher->name, course));
                g.entry->placed += 1;
                g.schoolClass->slotState.at(s.day, s.period) = kSlotReserved;
            }
        }
    }
}

}  // namespace kestrin

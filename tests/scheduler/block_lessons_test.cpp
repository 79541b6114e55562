// Blocks in the timetable: laid as fixed lessons of the grade's classes and
// of the teaching classes' teachers, kept by a scheduling run that places
// everything else around them, with no student or teacher clash after.
#include "scheduler/block_lessons.h"

#include "model/cell_text.h"
#include "reports/conflict_check.h"
#include "reports/electives_check.h"
#include "reports/student_week.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/electives_generator.h"
#include "scheduler/input_check.h"
#include "scheduler/run_fixture.h"
#include "scheduler/scheduling_run.h"
#include "scheduler/school_generator.h"
#include "scheduler/sectioning.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

// A generated school of two grades with six classes each, plus the given number of elective
// students.
SchoolModel electiveSchool(int students) {
    SchoolShape shape;
    shape.grades = 2;
    shape.classesPerGrade = 6;
    SchoolModel m = GenerateSchool(shape);
    AddElectiveStudents(m, students, 3);
    return m;
}

TEST(BlockLessons, EveryClassOfTheGradeShowsTheBlockAndItsTeachersAreHeld) {
    SchoolModel m = electiveSchool(240);
    std::string report;
    // Sectioning runs once: the second call finds the teaching classes it made and returns false.
    ASSERT_TRUE(SectionIfNeeded(m, report));
    EXPECT_FALSE(SectionIfNeeded(m, report)) << "teaching classes exist now";
    // Timetables are cleared first so the blocks go onto empty grids.
    ClearTimetables(m);
    const BlockLaying laid = LayElectiveBlocks(m);
    ASSERT_TRUE(laid.problems.empty()) << laid.problems.front();
    EXPECT_EQ(laid.blocks, static_cast<int>(m.electives.blocks.size()));
    const ElectiveBlock& block = m.electives.blocks.front();
    // A block gets one slot per hour that BlockHours counts for it, and the set of days below must
    // be as large as the slot list, so no day carries two.
    ASSERT_EQ(static_cast<int>(block.slots.size()), BlockHours(m.electives.teachingClasses, m.electives, block.name));
    std::set<int> days;
    for (const auto& [d, p] : block.slots) days.insert(d);
    EXPECT_EQ(days.size(), block.slots.size()) << "one lesson of a block a day";
    for (SchoolClass* c : ElectiveGradeClasses(m))
        for (const auto& [d, p] : block.slots) {
            // Every class of the elective grades shows the block with an empty teacher part, in a
            // fixed slot.
            EXPECT_EQ(c->timetable.at(d, p), ":" + block.name);
            EXPECT_EQ(c->slotState.at(d, p), kSlotFixed);
        }
    for (const auto& t : m.electives.teachingClasses) {
        if (t.block != block.name) continue;
        const Teacher* teacher = m.FindTeacher(t.teacher);
        ASSERT_NE(teacher, nullptr);
        // Each teaching class of the block holds its teacher at every block slot, written as
        // teaching class name and course.
        for (const auto& [d, p] : block.slots) EXPECT_EQ(teacher->timetable.at(d, p), t.name + ":" + t.course);
    }
    // Laying again keeps the slots and doubles nothing.
    const auto slots = block.slots;
    // Clearing and laying again must return the same slots and leave CheckElectives with no
    // problems.
    ClearTimetables(m);
    LayElectiveBlocks(m);
    EXPECT_EQ(m.electives.blocks.front().slots, slots);
    EXPECT_TRUE(CheckElectives(m).ok()) << CheckElectives(m).problems.front();
}

TEST(BlockLessons, AScheduledSchoolHasNoStudentClash) {
    testing::RunFixture f(electiveSchool(300));
    std::string report;
    SectionIfNeeded(f.m, report);
    ASSERT_TRUE(CheckSchedulingInput(f.m, f.prompter, "docs/help"));
    ClearTimetables(f.m);
    ASSERT_TRUE(LayElectiveBlocks(f.m).problems.empty());
    RunScheduling(*f.run, f.progress);
    // After a full run around the laid blocks, no class or teacher clash remains and no student is
    // in two places.
    EXPECT_EQ(CheckConflicts(f.m, false, nullptr).clashes, "");
    const ElectivesCheck check = CheckElectives(f.m);
    EXPECT_EQ(check.studentClashes, 0);
    EXPECT_TRUE(check.ok()) << check.problems.front();
    for (SchoolClass* c : ElectiveGradeClasses(f.m))
        for (const auto& b : f.m.electives.blocks)
            for (const auto& [d, p] : b.slots) EXPECT_EQ(SplitCell(c->timetable.at(d, p)).tail, b.name);

    // The student's own week: the teaching class at the block's slots, the
    // class's lessons elsewhere.
    const Student& s = f.m.electives.students.front();
    const SchoolClass& home = *f.m.FindClass(s.className);
    for (const auto& b : f.m.electives.blocks) {
        // The student's teaching class in this block, or null when none holds the student, in
        // which case StudentCell gives the 自习 text.
        const TeachingClass* mine = nullptr;
        for (const auto& t : f.m.electives.teachingClasses)
            if (t.block == b.name && std::find(t.students.begin(), t.students.end(), s.id) != t.students.end())
                mine = &t;
        const auto [d, p] = b.slots.front();
        EXPECT_EQ(StudentCell(f.m, s, d, p), mine ? mine->name + " " + mine->teacher + " " + mine->room : "自习");
    }
    for (int p = 1; p <= f.m.info.periodsPerDay; ++p) {
        // On day 2, cells with a teacher part are ordinary lessons rather than blocks, and the
        // student sees them exactly as the class timetable holds them.
        if (!SplitCell(home.timetable.at(2, p)).head.empty()) {
            EXPECT_EQ(StudentCell(f.m, s, 2, p), home.timetable.at(2, p));
        }
    }
}

}  // namespace
}  // namespace kestrin

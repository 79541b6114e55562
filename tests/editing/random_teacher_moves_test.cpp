// Random sequences of teacher-view clicks and undos on a generated school:
// after every step the class and teacher timetables agree exactly and no
// lesson is lost or duplicated.
#include "editing/teacher_edit_session.h"

#include "rules/silent_prompter.h"
#include "rules/timetable_state.h"
#include "support/school_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace kestrin {
namespace {

using testing::LessonsOf;
using testing::TimetableDisagreement;

// Maps each class name to its lessons. Comparing the whole map catches a lesson that is lost,
// duplicated or moved into another class.
std::map<std::string, std::vector<std::string>> allLessons(const SchoolModel& m) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& c : m.classes) out[c.name] = LessonsOf(c);
    return out;
}

TEST(RandomTeacherMoves, TimetablesStayInAgreementAndNoLessonIsLost) {
    // Each seed generates a different school and a different sequence of clicks.
    for (const unsigned seed : {3u, 11u}) {
        testing::SchoolShape shape;
        shape.grades = 1;
        shape.classesPerGrade = 4;
        shape.seed = seed;
        shape.earlyAndEvening = false;
        SchoolModel m = testing::GenerateSchool(shape);
        // Plain lessons only: merged rows and synchronised courses are moved in the class view.
        m.mergedGroups.clear();
        m.syncGroups.clear();
        // The generated school must already agree before any click, or a later mismatch would
        // prove nothing.
        ASSERT_EQ(TimetableDisagreement(m), "") << "seed " << seed;
        const auto lessons = allLessons(m);
        std::vector<std::string> teachers;
        for (const Teacher& t : m.teachers) teachers.push_back(t.name);
        SilentPrompter yes(true);
        ClassEditSession classView(m, yes);
        // The teacher view hands every command to the class view, so the undo below runs through
        // the class view's history.
        TeacherEditSession view(m, yes, [&](std::unique_ptr<EditCommand> c) { classView.pushCommand(std::move(c)); });
        std::mt19937 rng(seed);
        // Returns a value from 0 to n-1 by taking rng() modulo n.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        int moved = 0, undone = 0;
        for (int i = 0; i < 400; ++i) {
            std::string op = "clicks";
            // About one step in eight is an undo. The rest are a teacher choice followed by two
            // clicks.
            if (pick(8) == 0) {
                undone += classView.undo() ? 1 : 0;
                op = "undo";
            } else {
                view.selectTeacher(teachers[pick(static_cast<int>(teachers.size()))]);
                // Days and periods are 1-based. The first click picks a source and the second a
                // target, and only a second click that returns Changed is counted.
                view.click(1 + pick(m.info.daysPerWeek), 1 + pick(m.info.periodsPerDay));
                moved +=
                    view.click(1 + pick(m.info.daysPerWeek), 1 + pick(m.info.periodsPerDay)) == ClickOutcome::Changed;
            }
            // The agreement and lesson checks run after every step, so a failure names the exact
            // step and operation.
            ASSERT_EQ(TimetableDisagreement(m), "") << "seed " << seed << " step " << i << ": " << op;
            ASSERT_EQ(allLessons(m), lessons) << "seed " << seed << " step " << i << ": " << op;
        }
        // The run must include at least one real move and one real undo, or the invariants were
        // never exercised.
        EXPECT_GT(moved, 0) << "seed " << seed;
        EXPECT_GT(undone, 0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace kestrin

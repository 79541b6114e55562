// Random data-entry and condition operations over a generated school with
// timetables, merged classes, synchronised courses and rooms: renames and
// deletions of every record kind, hours set to 0 and back, class counts up
// and down, room bindings, fixed lessons without a teacher, sync and merged
// rows. Whatever is allowed or refused, the reference check holds after
// every operation and the project still saves, loads and passes the
// conflict check. Each operation is one step of the project history: the
// last steps undone give the project byte for byte, redone the end.
#include "editing/conditions/merged_classes.h"
#include "editing/conditions/public_rooms.h"
#include "editing/conditions/sync_courses.h"
#include "editing/data_entry_session.h"
#include "editing/fixed_lessons.h"
#include "editing/open_project.h"
#include "editing/project_history.h"
#include "persist/project_archive.h"
#include "reports/conflict_check.h"
#include "reports/reference_check.h"
#include "support/school_generator.h"

#include <gtest/gtest.h>

#include <random>

namespace kestrin {
namespace {

// Always "yes", to reach every path behind the questions.
class YesPrompter final : public Prompter {
public:
    void inform(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return true; }
    bool askOkCancel(const std::string&, const std::string&) override { return true; }
    std::optional<std::string> askText(const std::string&) override { return std::nullopt; }
};

// Picks uniformly by index. items must not be empty.
template <typename T>
const T& pick(std::mt19937& rng, const std::vector<T>& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)];
}

// A room, binding, fixed-lesson, sync or merged-row operation of the condition pages.
void randomConditionOperation(SchoolModel& m, Prompter& p, std::mt19937& rng, int n, const std::string& cls,
                              const std::string& course, const std::vector<std::string>& classes) {
    const std::string tag = std::to_string(n);
    std::vector<std::string> rooms;
    for (const PublicRoom& r : m.rooms) rooms.push_back(r.name);
    const std::string other = pick(rng, classes);
    switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
        // Capacity 1 to 3, given as text.
        case 0: AddPublicRoom(m, "室" + tag, std::to_string(1 + rng() % 3), p); break;
        case 1:
            if (!rooms.empty())
                BindEntries(m, rng() % 5 == 0 ? kUnbindRoom : pick(rng, rooms), {{cls, course}, {other, course}}, p);
            break;
        case 2:
            if (!rooms.empty()) DeletePublicRoom(m, pick(rng, rooms), p);
            break;
        case 3:
            // Renames the room and sets a capacity from 0 to 3, so a capacity of 0 also comes up.
            if (!rooms.empty()) ChangePublicRoom(m, pick(rng, rooms), "室改" + tag, std::to_string(rng() % 4), p);
            break;
        case 4: FixNoTeacherLesson(m, cls, 1 + rng() % 5, 1 + rng() % 7, course, p); break;
        case 5: {
            SyncCourseSession sync(m, p);
            sync.addRow();
            // The row just added is the last one, and both pairs go into it before save.
            const int row = static_cast<int>(sync.rows().size()) - 1;
            sync.addPair(row, cls, course);
            sync.addPair(row, other, course);
            sync.save();
            break;
        }
        case 6: {
            const SchoolClass* c = m.FindClass(cls);
            const CourseHours* e = c ? FindCourseHours(*c, course) : nullptr;
            // Only runs when cls has the course with a teacher, since the merged group is made
            // under that teacher.
            if (e && !e->teacher.empty()) AddMergedGroup(m, e->teacher, course, {cls, other}, p);
            break;
        }
        case 7:
            if (m.mergedGroups.rowCount() > 0)
                RemoveMergedGroup(m, static_cast<int>(rng() % m.mergedGroups.rowCount()), p);
            break;
    }
}

void randomOperation(DataEntrySession& s, SchoolModel& m, Prompter& p, std::mt19937& rng, int n) {
    // The lists are rebuilt on every call, because earlier operations rename, add and delete these
    // records.
    std::vector<std::string> teachers, classes, grades, courses;
    for (const Teacher& t : m.teachers) teachers.push_back(t.name);
    for (const SchoolClass& c : m.classes) classes.push_back(c.name);
    for (const Grade& g : m.grades) grades.push_back(g.name);
    for (const CourseItem& c : s.courses().courses()) courses.push_back(c.name);
    if (teachers.empty() || classes.empty() || courses.empty()) return;
    const std::string tag = std::to_string(n);
    const std::string course = pick(rng, courses), teacher = pick(rng, teachers), cls = pick(rng, classes);
    // Fifteen outcomes: 0 to 12 are data-entry operations, and 13 and 14 fall to the default, a
    // condition operation. So 2 picks in 15 go to the condition pages.
    switch (std::uniform_int_distribution<int>(0, 14)(rng)) {
        case 0: s.teachers().modify({teacher}, teacher + "新" + tag, "组" + tag); break;
        case 1: s.teachers().remove({teacher}); break;
        case 2: s.courses().modify({course}, course + "改" + tag, rng() % 2 == 0); break;
        case 3: s.courses().remove({course}); break;
        case 4: s.school().deleteGrades({pick(rng, grades)}); break;
        case 5: s.school().modifyGrades({pick(rng, grades)}, "年级" + tag, 1 + static_cast<int>(rng() % 5)); break;
        // Weekly hours from 0 to 3, so 0 hits the entry-removal path.
        case 6: s.hours().setHours(cls, course, HoursKind::Weekly, static_cast<float>(rng() % 4)); break;
        case 7: s.hours().setHours(cls, course, HoursKind::Evening, static_cast<float>(rng() % 2)); break;
        case 8: s.assignment().assign({{cls, course}}, teacher); break;
        case 9: s.assignment().unassign({{cls, course}}); break;
        case 10: s.teachers().add("新教师" + tag, "组"); break;
        case 11: s.school().addGrade("新年级" + tag, 1 + static_cast<int>(rng() % 3)); break;
        case 12: s.school().modifyGrades({pick(rng, grades)}, "", 1 + static_cast<int>(rng() % 5)); break;
        default:
            randomConditionOperation(m, p, rng, n, cls, course, classes);
            // The condition operations write the model directly, so the session rereads it.
            s.refresh();
            break;
    }
}

// Every name a record holds points at a record that exists.
void expectNoDanglingNames(const SchoolModel& m) {
    for (const SchoolClass& c : m.classes) {
        EXPECT_TRUE(m.FindGrade(c.gradeName)) << c.name;
        c.forEachEntry([&](const CourseHours& e) {
            if (!e.teacher.empty()) {
                EXPECT_TRUE(m.FindTeacher(e.teacher)) << c.name << " " << e.course;
            }
            EXPECT_TRUE(e.weeklyHours > 0 || e.eveningHours > 0 || e.earlyHours > 0) << c.name << " " << e.course;
        });
    }
    for (const Teacher& t : m.teachers)
        if (!t.excludedTeacher.empty()) {
            EXPECT_TRUE(m.FindTeacher(t.excludedTeacher)) << t.name;
        }
    // Merged rows count from 1. Column 0 holds the teacher and columns 2 to 6 hold classes.
    for (int r = 1; r <= m.mergedGroups.rowCount(); ++r) {
        EXPECT_TRUE(m.FindTeacher(m.mergedGroups.at(r, 0))) << "merged row " << r;
        for (int col = 2; col <= 6; ++col)
            if (!m.mergedGroups.at(r, col).empty()) {
                EXPECT_TRUE(m.FindClass(m.mergedGroups.at(r, col)));
            }
    }
    // Sync columns 1, 3, 5, 7 and 9 hold classes, each followed by its course. The ASSERT stops
    // the check before a missing class is dereferenced.
    for (int r = 1; r <= m.syncGroups.rowCount(); ++r)
        for (int col = 1; col <= 9; col += 2)
            if (const std::string& name = m.syncGroups.at(r, col); !name.empty()) {
                const SchoolClass* c = m.FindClass(name);
                ASSERT_TRUE(c) << name;
                EXPECT_TRUE(FindCourseHours(*c, m.syncGroups.at(r, col + 1))) << name;
            }
    for (const PublicRoom& room : m.rooms)
        for (const std::string& name : room.classes) EXPECT_TRUE(m.FindClass(name)) << room.name;
}

TEST(EntryRandom, AnyMixOfEntryOperationsLeavesAProjectThatLoadsClean) {
    // Each seed drives both the generated school and the operation sequence, so a failure can be
    // replayed.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        testing::SchoolShape shape;
        shape.grades = 2;
        shape.classesPerGrade = 3;
        shape.seed = seed;
        SchoolModel m = testing::GenerateSchool(shape);
        ASSERT_NE(CheckConflicts(m, false, nullptr).result, kClashes);
        YesPrompter prompter;
        DataEntrySession session(m, prompter);
        session.restart();
        std::mt19937 rng(seed);
        ASSERT_EQ(CheckReferences(m), std::vector<std::string>{});
        // The history keeps the newest steps only: the undo check starts
        // where the last kept steps begin.
        constexpr int kOperations = 250, kUndone = 120;
        ProjectHistory history;
        std::string beforeKept;
        for (int n = 0; n < kOperations; ++n) {
            if (n == kOperations - kUndone) {
                history.clear();
                beforeKept = EncodeProject(m);
            }
            // Every operation is wrapped as a step and reports true, even when it was refused.
            history.record(m, "操作" + std::to_string(n), kAllSections, [&] {
                randomOperation(session, m, prompter, rng, n);
                return true;
            });
            ASSERT_EQ(CheckReferences(m), std::vector<std::string>{}) << "after operation " << n;
        }
        const std::string end = EncodeProject(m);
        // The bar is more than 60 steps in history, half of the 120 recorded operations.
        EXPECT_GT(history.undoCount(), kUndone / 2) << "most operations changed something";
        while (history.undoCount() > 0) {
            ASSERT_TRUE(history.undo(m).done) << history.nextUndo()->title();
            ASSERT_EQ(CheckReferences(m), std::vector<std::string>{}) << "after undoing to " << history.undoCount();
        }
        EXPECT_EQ(EncodeProject(m), beforeKept) << "undo back to the start of the kept steps";
        while (history.redoCount() > 0) ASSERT_TRUE(history.redo(m).done);
        ASSERT_EQ(EncodeProject(m), end) << "redo to the end";
        // The undo and redo passes replaced the model under the session, so it rereads before the
        // checks below.
        session.refresh();

        // The operations did reach the school: renamed and added records are there.
        const auto named = [&](const char* part) {
            return m.teachers.findIf([&](const Teacher& t) { return t.name.find(part) != std::string::npos; });
        };
        // 新 appears both in renamed teachers and in added ones, so finding it shows that those
        // operations reached the model.
        EXPECT_TRUE(named("新"));
        expectNoDanglingNames(m);
        EXPECT_NE(CheckConflicts(m, false, nullptr).result, kClashes) << CheckConflicts(m, false, nullptr).clashes;
        const std::string bytes = EncodeProject(m);
        SchoolModel loaded;
        // The saved bytes must load again with every class and teacher, no dangling name and no
        // clash.
        ASSERT_TRUE(DecodeProject(loaded, bytes, true)) << seed;
        EXPECT_EQ(loaded.classes.size(), m.classes.size());
        EXPECT_EQ(loaded.teachers.size(), m.teachers.size());
        const ConflictReport report = CheckConflicts(loaded, false, nullptr);
        EXPECT_NE(report.result, kClashes) << report.clashes;
        expectNoDanglingNames(loaded);
    }
}

}  // namespace
}  // namespace kestrin

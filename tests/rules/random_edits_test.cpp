// Random sequences of exchange searches, pending transfers, group-lesson
// moves and the class view's clicks and undos on a generated, scheduled
// school: after every step the class and
// teacher timetables agree exactly, no lesson is lost or duplicated, and the
// conflict check ends clean.
#include "editing/class_edit_session.h"
#include "editing/pending_column.h"
#include "model/cell_ops.h"
#include "reports/conflict_check.h"
#include "rules/exchange_search.h"
#include "rules/merged_lessons.h"
#include "rules/pending_area.h"
#include "rules/pending_transfer.h"
#include "rules/timetable_state.h"
#include "support/school_generator.h"

#include "rules/silent_prompter.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace kestrin {
namespace {

using testing::LessonsOf;
using testing::TimetableDisagreement;

// The greedy filler places merged-class lessons class by class; put them in
// their merged form (same slot, one teacher cell), the rest pending in every
// class. Odd/even pairs start in the pending area.
void regroupLessons(SchoolModel& m) {
    SilentPrompter yes(true);  // every transfer goes as far as it can
    // Merged rows are numbered from 1; each row's text takes the same "teacher:course" form as a
    // class cell.
    for (int row = 1; row <= m.mergedGroups.rowCount(); ++row) {
        const std::string text = m.mergedGroups.at(row, 0) + ":" + m.mergedGroups.at(row, 1);
        const std::vector<SchoolClass*> classes = MergedGroupClasses(m, row);
        Teacher* t = m.FindTeacher(m.mergedGroups.at(row, 0));
        for (SchoolClass* c : classes) {
            // Clears every cell in each member class that holds the group text, clearing the
            // teacher's cell at the same slot along with it.
            for (int d = 1; d <= kMaxDays; ++d)
                for (int p = 1; p <= kMaxPeriods; ++p)
                    if (c->timetable.at(d, p) == text) {
                        c->timetable.clear(d, p);
                        t->timetable.clear(d, p);
                    }
            // Removes every pending copy and resets placed, so the group's lessons are placed
            // again from zero.
            while (RemovePendingExact(*c, text)) {}
            FindCourseHours(*c, m.mergedGroups.at(row, 1))->placed = 0;
        }
        // The weekly hours come from the first member class's entry and are truncated to an int,
        // so 2.0 gives 2.
        const int hours = static_cast<int>(FindCourseHours(*classes[0], m.mergedGroups.at(row, 1))->weeklyHours);
        int placed = 0;
        // Walks the week slots in ForEachWeekSlot order. A slot counts only when PlaceMergedLesson
        // accepts it for the whole group, and placing stops once the weekly hours are reached.
        ForEachWeekSlot(m.info, [&](DayPeriod s) {
            if (placed < hours && PlaceMergedLesson(m, row, s.day, s.period, false, true, yes)) ++placed;
        });
        // Each hour not placed is added to the pending area of every member class, so all members
        // keep the same lessons.
        for (; placed < hours; ++placed)
            for (SchoolClass* c : classes) AddPending(*c, text);
    }
    for (auto& c : m.classes) {
        const CourseHours* odd = FindCourseHours(c, "音乐(单周)");
        const CourseHours* even = FindCourseHours(c, "美术(双周)");
        // Builds a pair text in the same "teacher-course:teacher-course" form as a pair cell, odd
        // week first, for each class with both week-kind entries.
        if (odd && even) AddPending(c, odd->teacher + "-" + odd->course + ":" + even->teacher + "-" + even->course);
    }
}

std::map<std::string, std::vector<std::string>> allLessons(const SchoolModel& m) {
    std::map<std::string, std::vector<std::string>> out;
    // A snapshot of every lesson per class, placed or pending. The test compares against it after
    // every step, so a lost or duplicated lesson shows up at once.
    for (const auto& c : m.classes) out[c.name] = LessonsOf(c);
    return out;
}

std::string countMismatch(const SchoolModel& m) {
    std::string out;
    for (const auto& c : m.classes)
        if (c.timetable.count() != c.timetable.countFilled()) out += c.name + " ";
    for (const auto& t : m.teachers)
        if (t.timetable.count() != t.timetable.countFilled()) out += t.name + " ";
    return out;
}

class RandomEdits {
public:
    // yes_ is declared before view_, so it is constructed before the view session is given a
    // reference to it.
    RandomEdits(SchoolModel& m, unsigned seed) : m_(m), rng_(seed), view_(m, yes_) {
        for (auto& c : m_.classes) classes_.push_back(&c);
    }

    // Runs one random operation and names it.
    std::string step() {
        SchoolClass& c = *classes_[pick(classes_.size())];
        const DayPeriod s = slot();
        // pick(11) gives eleven equally likely branches. Clicks take two of them, and undo and
        // each rule operation take one; cases 6 and 7 fall to the default. The result of each
        // operation is ignored: only the checks the test runs after every step decide pass or
        // fail.
        switch (pick(11)) {
            case 8:
            case 9: return clickTwice(c);
            case 10: undone += view_.undo() ? 1 : 0; return "undo";
            // The next row after the last filled pending row is the target.
            case 0: MoveToPending(m_, c, s.day, s.period, PendingCount(c) + 1, yes_); return "to pending";
            case 1: MovePendingIn(m_, c, pendingRow(c), s.day, s.period, yes_); return "pending in";
            case 2: return searchAndPlace(c, false);
            // The chain search runs on only one in six of its branch's picks, so about one step in
            // 66 uses it.
            case 3: return pick(6) == 0 ? searchAndPlace(c, true) : "skipped chain";
            case 4: return moveMerged();
            case 5:
                // Swaps two cells only when both hold lessons that IsMovableLesson accepts.
                if (IsMovableLesson(m_, c, s.day, s.period)) {
                    const DayPeriod q = slot();
                    if (IsMovableLesson(m_, c, q.day, q.period)) SwapClassCells(m_, c, s, q);
                }
                return "swap";
            default:
                // Places pending only into an empty, open class cell, so the placement never
                // overwrites a lesson.
                if (c.timetable.at(s.day, s.period).empty() && IsOpen(c.slotState.at(s.day, s.period)))
                    PlacePendingLesson(m_, c, PendingSlotOfRow(c, pendingRow(c)), s.day, s.period, yes_);
                return "place pending";
        }
    }

    int viewChanges = 0;  // second clicks of the view that changed the timetables
    int undone = 0;       // undos that went through

private:
    // Reduces the generator's output modulo n, giving a value from 0 to n - 1; n must not be 0.
    int pick(std::size_t n) { return static_cast<int>(rng_() % n); }
    DayPeriod slot() {
        const WeekBounds w = SearchedWeek(m_.info);
        return {1 + pick(w.days), 1 + pick(w.periods)};
    }
    // With an empty pending area this still returns row 1.
    int pendingRow(const SchoolClass& c) { return 1 + pick(std::max(PendingCount(c), 1)); }

    // A pending plain lesson gets a slot from the exchange search and is placed there.
    std::string searchAndPlace(SchoolClass& c, bool chain) {
        const int slotIndex = PendingSlotOfRow(c, pendingRow(c));
        const std::string text = GetPending(c, slotIndex);
        // Pair texts, empty rows, lessons with no entry or teacher, and merged-group courses are
        // all skipped, leaving only plain lessons for the search.
        if (text.empty() || IsPairText(text)) return "search skipped";
        const CourseHours* e = FindCourseHours(c, SplitCell(text).tail);
        const Teacher* t = e ? m_.FindTeacher(e->teacher) : nullptr;
        if (!t || FindMergedGroup(m_, c.name, e->course) != 0) return "search skipped";
        // The quick search accepts slots graded as low as kGradeWorst; the chain search may
        // rearrange other lessons first.
        const DayPeriod s = chain ? FindSlotWithChain(m_, c, *e, *t) : ExBlankCourseX(m_, *t, c, *e, kGradeWorst);
        if (s.found()) {
            // Whichever search was used, the slot it returns must already be empty for both the
            // class and the teacher before placement.
            EXPECT_TRUE(c.timetable.at(s.day, s.period).empty());
            EXPECT_TRUE(t->timetable.at(s.day, s.period).empty());
            PlacePendingLesson(m_, c, slotIndex, s.day, s.period, yes_);
        }
        return chain ? "chain search" : "quick search";
    }

    // Two clicks of the class view, on the week or the pending column.
    std::string clickTwice(SchoolClass& c) {
        view_.selectClass(c.name);
        ClickOutcome last = ClickOutcome::Ignored;
        for (int i = 0; i < 2; ++i) {
            if (pick(5) == 0) {
                // One click in five goes to the pending column, picking a row up to one past the
                // last filled row, or up to row 2 when the area is empty.
                last = view_.clickPending(1 + pick(std::max(PendingCount(c) + 1, 2)));
            } else {
                const DayPeriod s = slot();
                last = view_.click(s.day, s.period);
            }
        }
        // Only the second click's outcome is counted, since the second click is the one that
        // completes the edit.
        viewChanges += last == ClickOutcome::Changed ? 1 : 0;
        return "view clicks";
    }

    std::string moveMerged() {
        const int rows = m_.mergedGroups.rowCount();
        if (rows == 0) return "no merged rows";
        const int row = 1 + pick(rows);
        const std::string text = m_.mergedGroups.at(row, 0) + ":" + m_.mergedGroups.at(row, 1);
        const SchoolClass& first = *MergedGroupClasses(m_, row).front();
        DayPeriod from;
        // Keeps the last week slot, in ForEachWeekSlot order, where the first member class holds
        // the group text. A group with nothing placed leaves from unset, and the move is skipped.
        ForEachWeekSlot(m_.info, [&](DayPeriod s) {
            if (first.timetable.at(s.day, s.period) == text) from = s;
        });
        if (from.found()) MoveMergedLesson(m_, row, from, slot(), yes_);
        return "move merged";
    }

    SchoolModel& m_;
    std::mt19937 rng_;
    std::vector<SchoolClass*> classes_;
    SilentPrompter yes_{true};  // every transfer goes as far as it can
    ClassEditSession view_;
};

TEST(RandomEdits, TimetablesStayInAgreementAndNoLessonIsLost) {
    // Each seed builds its own school of one grade with four classes, so a failure message's seed
    // and step number reproduce the exact sequence.
    for (const unsigned seed : {1u, 7u, 42u}) {
        testing::SchoolShape shape;
        shape.grades = 1;
        shape.classesPerGrade = 4;
        shape.seed = seed;
        shape.earlyAndEvening = false;
        SchoolModel m = testing::GenerateSchool(shape);
        m.syncGroups.clear();  // these edits do not keep synchronised courses together
        // Regrouping must itself keep the timetables in agreement, before any random step runs.
        regroupLessons(m);
        ASSERT_EQ(TimetableDisagreement(m), "") << "seed " << seed;
        const auto lessons = allLessons(m);
        RandomEdits edits(m, seed);
        for (int i = 0; i < 400; ++i) {
            const std::string op = edits.step();
            ASSERT_EQ(TimetableDisagreement(m), "") << "seed " << seed << " step " << i << ": " << op;
            ASSERT_EQ(allLessons(m), lessons) << "seed " << seed << " step " << i << ": " << op;
            ASSERT_EQ(countMismatch(m), "") << "seed " << seed << " step " << i << ": " << op;
        }
        EXPECT_EQ(CheckConflicts(m, false, nullptr).result, kNoConflicts) << "seed " << seed;
        // Each seed must change the timetables through the view at least once and undo at least
        // once, so both paths are actually exercised.
        EXPECT_GT(edits.viewChanges, 0) << "seed " << seed;
        EXPECT_GT(edits.undone, 0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace kestrin

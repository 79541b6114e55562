/*
 * Lays the elective blocks into the timetables of the elective grade's administrative classes and
 * of each block's teachers, as fixed lessons. BlockLayer first removes the block cells of earlier
 * layings, then takes the blocks in order. A block keeps its stored slots when they number exactly
 * its hours and all are still free; otherwise it gets new slots chosen greedily. taken_ and
 * dayLoad_ carry over from block to block, so later blocks avoid earlier blocks' slots and spread
 * away from busy days.
 */
#include "scheduler/block_lessons.h"

#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "scheduler/elective_defaults.h"
#include "scheduler/sectioning.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace kestrin {

namespace {

using Slot = std::pair<int, int>;

class BlockLayer {
public:
    explicit BlockLayer(SchoolModel& m) : m_(m), e_(m.electives), classes_(ElectiveGradeClasses(m)) {}

    BlockLaying run() {
        removeOldLessons();
        for (auto& b : e_.blocks) layBlock(b);
        return std::move(out_);
    }

private:
    // Block lessons of earlier layings: class cells without a teacher and
    // teacher cells naming a teaching class.
    void removeOldLessons() {
        for (SchoolClass* c : classes_)
            for (int d = 1; d <= kMaxDays; ++d)
                for (int p = 1; p <= kMaxUsablePeriods; ++p) {
                    const std::string& cell = c->fixedLessons.at(d, p);
                    // A block's class cell has an empty head (no teacher) and a tail naming a
                    // block; any other fixed lesson is left alone.
                    if (cell.empty() || !SplitCell(cell).head.empty() || !e_.findBlock(SplitCell(cell).tail)) continue;
                    ClearFixedCell(*c, d, p);
                    ClearClassCell(*c, d, p);
                    c->slotState.at(d, p) = kSlotFree;
                }
        for (auto& t : m_.teachers)
            for (int d = 1; d <= kMaxDays; ++d)
                for (int p = 1; p <= kMaxUsablePeriods; ++p) {
                    const std::string& cell = t.timetable.at(d, p);
                    // Only teacher cells whose head names a teaching class go, and only a fixed
                    // mark is freed, so a blocked mark survives.
                    if (cell.empty() || !e_.findTeachingClass(SplitCell(cell).head)) continue;
                    ClearTeacherCell(t, d, p);
                    if (t.slotState.at(d, p) == kSlotFixed) t.slotState.at(d, p) = kSlotFree;
                }
    }

    std::vector<Teacher*> teachersOf(const ElectiveBlock& b) {
        std::vector<Teacher*> out;
        for (const auto& t : e_.teachingClasses)
            if (t.block == b.name)
                if (Teacher* teacher = m_.FindTeacher(t.teacher)) out.push_back(teacher);
        return out;
    }

    // Every class of the grade and every teacher of the block free there.
    bool isFree(const Slot& s, const std::vector<Teacher*>& teachers) const {
        const auto [d, p] = s;
        // Early and evening periods are never used, and taken_ keeps two blocks of this run off
        // the same slot.
        if (d < 1 || d > m_.info.daysPerWeek || !m_.info.isRegularPeriod(p) || taken_.count(s)) return false;
        for (const SchoolClass* c : classes_)
            if (c->slotState.at(d, p) != kSlotFree || !c->timetable.at(d, p).empty()) return false;
        for (const Teacher* t : teachers)
            if (t->slotState.at(d, p) != kSlotFree || !t->timetable.at(d, p).empty()) return false;
        return true;
    }

    // Fewest lessons of this block that day, then of all blocks that day.
    std::vector<Slot> chooseSlots(int hours, const std::vector<Teacher*>& teachers) {
        std::vector<Slot> chosen;
        for (int k = 0; k < hours; ++k) {
            std::optional<Slot> best;
            std::pair<int, int> bestScore{};
            for (int d = 1; d <= m_.info.daysPerWeek; ++d)
                for (int p = m_.info.firstRegularPeriod(); p <= m_.info.lastRegularPeriod(); ++p) {
                    const Slot s{d, p};
                    if (std::find(chosen.begin(), chosen.end(), s) != chosen.end() || !isFree(s, teachers)) continue;
                    const int sameDay = static_cast<int>(
                        std::count_if(chosen.begin(), chosen.end(), [&](const Slot& c) { return c.first == d; }));
                    // Compared lexicographically: the count on the same day decides first, and the
                    // load of earlier blocks only breaks ties.
                    const std::pair<int, int> score{sameDay, dayLoad_[d]};
                    if (!best || score < bestScore) {
                        best = s;
                        bestScore = score;
                    }
                }
            // With no free slot left, the block ends with fewer slots than hours, which layBlock
            // reports.
            if (!best) break;
            chosen.push_back(*best);
        }
        return chosen;
    }

    // An existing entry is reused but loses its teacher, and placed restarts at 0 so layBlock's
    // loop counts exactly the slots laid. A new entry caps per day and per period at the block's
    // hours, so the caps cannot refuse it.
    CourseHours& entryOf(SchoolClass& c, const std::string& block, int hours) {
        CourseHours* e = FindCourseHours(c, block);
        if (!e) {
            CourseHours added;
            added.course = block;
            added.isMain = false;
            added.maxPerDay.fill(hours);
            added.maxPerPeriod.fill(hours);
            e = &AddClassEntry(c, std::move(added));
        }
        e->weeklyHours = static_cast<float>(hours);
        e->teacher.clear();
        e->placed = 0;
        return *e;
    }

    void layBlock(ElectiveBlock& b) {
        const int hours = BlockHours(e_.teachingClasses, e_, b.name);
        if (hours <= 0) return;
        const std::vector<Teacher*> teachers = teachersOf(b);
        // A size mismatch, such as after the block's hours changed, forces a fresh choice even
        // when the old slots are free.
        const bool keep =
            static_cast<int>(b.slots.size()) == hours &&
            std::all_of(b.slots.begin(), b.slots.end(), [&](const Slot& s) { return isFree(s, teachers); });
        if (!keep) b.slots = chooseSlots(hours, teachers);
        // A short block still lays the slots it found; only complete blocks are counted.
        if (static_cast<int>(b.slots.size()) < hours)
            out_.problems.push_back("走班时段“" + b.name + "”只找到" + std::to_string(b.slots.size()) +
                                    "个空闲节次，需要" + std::to_string(hours) + "个");
        else
            ++out_.blocks;
        const std::string classCell = ":" + b.name;
        for (SchoolClass* c : classes_) {
            CourseHours& e = entryOf(*c, b.name, hours);
            for (const auto& [d, p] : b.slots) {
                SetFixedCell(*c, d, p, classCell);
                SetClassCell(*c, d, p, classCell);
                c->slotState.at(d, p) = kSlotFixed;
                e.placed += 1;
            }
        }
        // A teaching class whose teacher is not in the model gets no cells.
        for (const auto& t : e_.teachingClasses) {
            Teacher* teacher = t.block == b.name ? m_.FindTeacher(t.teacher) : nullptr;
            if (!teacher) continue;
            for (const auto& [d, p] : b.slots) {
                SetTeacherCell(*teacher, d, p, t.name + ":" + t.course);
                teacher->slotState.at(d, p) = kSlotFixed;
            }
        }
        for (const auto& s : b.slots) {
            taken_.insert(s);
            ++dayLoad_[s.first];
        }
    }

    SchoolModel& m_;
    Electives& e_;
    std::vector<SchoolClass*> classes_;
    std::set<Slot> taken_;
    // Indexed by day; counts the slots of every block laid so far in this run.
    std::array<int, kGridRows> dayLoad_{};
    BlockLaying out_;
};

}  // namespace

// Without a grade name, the classes are those that some student names; otherwise they are all
// classes of that grade.
std::vector<SchoolClass*> ElectiveGradeClasses(SchoolModel& m) {
    std::set<std::string> named;
    for (const auto& s : m.electives.students) named.insert(s.className);
    std::vector<SchoolClass*> out;
    for (auto& c : m.classes)
        if (m.electives.gradeName.empty() ? named.count(c.name) > 0 : c.gradeName == m.electives.gradeName)
            out.push_back(&c);
    return out;
}

BlockLaying LayElectiveBlocks(SchoolModel& model) { return BlockLayer(model).run(); }

bool SectionIfNeeded(SchoolModel& model, std::string& report) {
    // Does nothing and returns false when there are no students or when teaching classes already
    // exist, so existing sections are never redone.
    if (model.electives.students.empty() || !model.electives.teachingClasses.empty()) return false;
    AddDefaultElectiveSettings(model);
    const SectioningOutcome outcome = SectionStudents(model);
    ApplySectioning(model, outcome);
    report = BlockCountText(outcome);
    // Appends the number of unmet course choices to the report.
    if (!outcome.unmet.empty()) report += "，" + std::to_string(outcome.unmet.size()) + "项选课未满足";
    return true;
}

}  // namespace kestrin

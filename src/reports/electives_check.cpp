/*
 * Checks a stored sectioning against the electives data, using one Checker per call. run first
 * walks the teaching classes, checking members and sizes while it tallies each student's
 * memberships per course and level. checkRequests reads those tallies, so it must come after that
 * walk. The block and slot checks build their own tallies, and every problem is appended as a
 * user-facing text to the returned ElectivesCheck.
 */
#include "reports/electives_check.h"

#include "model/cell_text.h"

#include <map>
#include <set>

namespace kestrin {

namespace {

// Index 0 is left empty so that day numbers 1 to 7 index the array directly.
const char* const kDayNames[] = {"", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};

// Appending the level text to the course gives one key per course and level.
std::string subjectName(std::string_view course, ElectiveLevel level) {
    return std::string(course) + std::string(LevelText(level));
}

class Checker {
public:
    explicit Checker(const SchoolModel& m) : m_(m), e_(m.electives) {}

    ElectivesCheck run() {
        for (const auto& t : e_.teachingClasses) {
            checkMembers(t);
            checkSize(t);
        }
        checkRequests();
        checkBlocks();
        checkStudentSlots();
        // out_ is moved out, so a Checker yields its result only once.
        return std::move(out_);
    }

private:
    void problem(std::string text) { out_.problems.push_back(std::move(text)); }

    // Every member exists and asked for the class's course at its level.
    void checkMembers(const TeachingClass& t) {
        for (const auto& id : t.students) {
            const Student* s = e_.findStudent(id);
            if (!s) {
                problem("教学班“" + t.name + "”中的学号" + id + "不存在");
                continue;
            }
            bool asked = false;
            // A member must hold a request that matches both the course and the level.
            for (const auto& r : s->requests) asked = asked || (r.course == t.course && r.level == t.level);
            if (!asked)
                problem("学生" + id + "没有选“" + subjectName(t.course, t.level) + "”，却在教学班“" + t.name + "”中");
            // Counted even when the student never asked for this course; unknown ids were skipped
            // above and are not counted.
            ++membership_[{id, subjectName(t.course, t.level)}];
        }
    }

    // Within the setting's minimum and maximum size.
    void checkSize(const TeachingClass& t) {
        const ElectiveSetting* s = e_.findSetting(t.course, t.level);
        // A course and level with no setting gets no size check.
        if (!s) return;
        const int n = static_cast<int>(t.students.size());
        if (n < s->minSize || n > s->maxSize)
            problem("教学班“" + t.name + "”有" + std::to_string(n) + "人，不在" + std::to_string(s->minSize) + "～" +
                    std::to_string(s->maxSize) + "人之间");
    }

    // Exactly one teaching class per requested course and level.
    void checkRequests() {
        for (const auto& s : e_.students)
            for (const auto& r : s.requests) {
                // A request at level kNone needs no teaching class.
                if (r.level == ElectiveLevel::kNone) continue;
                // operator[] inserts 0 for a pair that no class holds, so n==0 means the student
                // is in no class for it.
                const int n = membership_[{s.id, subjectName(r.course, r.level)}];
                if (n == 0)
                    problem("学生" + s.id + "（" + s.name + "）没有进入“" + subjectName(r.course, r.level) +
                            "”的教学班");
                else if (n > 1)
                    problem("学生" + s.id + "（" + s.name + "）在" + std::to_string(n) + "个“" +
                            subjectName(r.course, r.level) + "”教学班中");
            }
    }

    // No student, teacher or room in two teaching classes of one block.
    void checkBlocks() {
        std::map<std::string, std::map<std::string, int>> students, teachers, rooms;
        for (const auto& t : e_.teachingClasses) {
            if (t.block.empty()) continue;
            // A block name that is unknown is still tallied below, so duplicates within it are
            // reported as well.
            if (!e_.findBlock(t.block)) problem("教学班“" + t.name + "”的走班时段“" + t.block + "”不存在");
            for (const auto& id : t.students) ++students[t.block][id];
            if (!t.teacher.empty()) ++teachers[t.block][t.teacher];
            if (!t.room.empty()) ++rooms[t.block][t.room];
        }
        auto twice = [&](auto& table, const char* what) {
            for (const auto& [block, counts] : table)
                for (const auto& [name, n] : counts)
                    if (n > 1)
                        problem("走班时段“" + block + "”中" + what + name + "同时在" + std::to_string(n) + "个教学班");
        };
        twice(students, "学生");
        twice(teachers, "教师");
        twice(rooms, "教室");
    }

    // Every student and slot: at most one lesson.
    void checkStudentSlots() {
        std::map<std::string, std::set<std::string>> blocksOf;
        for (const auto& t : e_.teachingClasses)
            for (const auto& id : t.students)
                if (!t.block.empty()) blocksOf[id].insert(t.block);
        for (const auto& s : e_.students) {
            // When the home class is not found, only overlaps between blocks are counted.
            const SchoolClass* home = m_.FindClass(s.className);
            std::map<std::pair<int, int>, int> lessons;
            for (const auto& name : blocksOf[s.id]) {
                const ElectiveBlock* b = e_.findBlock(name);
                if (!b) continue;
                for (const auto& slot : b->slots) {
                    ++lessons[slot];
                    const auto& [day, period] = slot;
                    // A non-empty home cell whose SplitCell tail differs from this block's name
                    // adds a second lesson at that slot. This is counted per block, so two blocks
                    // on one slot over another home lesson give 4.
                    if (home && !home->timetable.at(day, period).empty() &&
                        SplitCell(home->timetable.at(day, period)).tail != name)
                        ++lessons[slot];
                }
            }
            for (const auto& [slot, n] : lessons)
                if (n > 1) {
                    // Counts student-and-slot pairs, not surplus lessons.
                    ++out_.studentClashes;
                    problem("学生" + s.id + "（" + s.name + "）在" + kDayNames[slot.first] + "第" +
                            std::to_string(slot.second) + "节同时有" + std::to_string(n) + "节课");
                }
        }
    }

    const SchoolModel& m_;
    const Electives& e_;
    // Keyed by student id and the course-plus-level text from subjectName.
    std::map<std::pair<std::string, std::string>, int> membership_;
    ElectivesCheck out_;
};

}  // namespace

ElectivesCheck CheckElectives(const SchoolModel& model) { return Checker(model).run(); }

}  // namespace kestrin

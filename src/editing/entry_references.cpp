/*
 * Keeps teacher, course and class names consistent across the model when one is renamed or
 * removed, and measures what a removal would take. Renames and removals walk the class timetables,
 * fixed lessons and pending slots, course-hour entries, teacher timetables, merged and
 * synchronised group tables, and room lists. Group tables are read from row 1 up to usedRows, and
 * rows are removed bottom-up so removeRow's upward shift never skips a row. The loss functions
 * count what each removal would clear, and RemovalLossText joins those counts into the question's
 * text.
 */
#include "editing/entry_references.h"

#include "editing/class_lists.h"
#include "editing/conditions/public_rooms.h"
#include "model/cell_text.h"
#include "model/lesson_text_ops.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kestrin {
namespace {

// Merged table layout: column 0 holds the teacher, column 1 the course, and columns 2 through 6 up
// to five classes.
constexpr int kMergedTeacher = 0, kMergedCourse = 1, kMergedFirstClass = 2, kMergedLastClass = 6;
constexpr int kSyncPairs = 5;  // class in column 2k+1, its course in 2k+2

std::string swapName(std::string_view part, std::string_view oldName, std::string_view newName) {
    // Replaces only an exact match of the whole part; a name that merely contains oldName is kept.
    return std::string(part == oldName ? newName : part);
}

template <int Cols>
int usedRows(const GroupTable<Cols>& t) {
    // Clamps the stored row count to the range 0 to kMaxRowsInUse, so every loop stays inside the
    // table.
    return std::clamp(t.rowCount(), 0, GroupTable<Cols>::kMaxRowsInUse);
}

// Drops row r and moves the rows below it up by one.
template <int Cols>
void removeRow(GroupTable<Cols>& t, int r) {
    const int rows = usedRows(t);
    // Shifts row i+1 into row i for every i from r to rows-1, then clears the last used row; with
    // rows = 3 and r = 2, row 3 moves to row 2 and the count becomes 2.
    for (int i = r; i < rows; ++i)
        for (int col = 0; col < Cols; ++col) t.at(i, col) = t.at(i + 1, col);
    for (int col = 0; col < Cols; ++col) t.at(rows, col).clear();
    t.setRowCount(rows - 1);
}

template <int Cols, typename Pred>
void removeRowsIf(GroupTable<Cols>& t, Pred drop) {
    // Walks bottom-up, so a removal only moves rows that have already been checked.
    for (int r = usedRows(t); r >= 1; --r)
        if (drop(r)) removeRow(t, r);
}

// The (class, course) pairs of a synchronised row, in column order.
std::vector<std::pair<std::string, std::string>> syncPairs(const SyncGroupTable& t, int r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int k = 0; k < kSyncPairs; ++k)
        if (!t.at(r, 2 * k + 1).empty()) out.emplace_back(t.at(r, 2 * k + 1), t.at(r, 2 * k + 2));
    return out;
}

// Keeps the pairs of each synchronised row that `keep` accepts; a row left
// with fewer than two classes is no group any more and goes.
template <typename Keep>
void filterSyncRows(SyncGroupTable& t, Keep keep) {
    for (int r = usedRows(t); r >= 1; --r) {
        auto pairs = syncPairs(t, r);
        const std::size_t before = pairs.size();
        std::erase_if(pairs, [&](const auto& p) { return !keep(p.first, p.second); });
        // A row with nothing dropped is left exactly as stored, gaps included.
        if (pairs.size() == before) continue;
        if (pairs.size() < 2) {
            removeRow(t, r);
            continue;
        }
        // Writes the kept pairs back from the first pair on and clears the pair columns after
        // them.
        for (int k = 0; k < kSyncPairs; ++k) {
            const bool used = k < static_cast<int>(pairs.size());
            t.at(r, 2 * k + 1) = used ? pairs[k].first : std::string();
            t.at(r, 2 * k + 2) = used ? pairs[k].second : std::string();
        }
    }
}

template <typename F>
void forEachClassText(SchoolClass& c, F&& f) {
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p) {
            // Only non-empty cells are passed to f, in both the timetable and the fixed lessons.
            if (!c.timetable.at(d, p).empty()) c.timetable.put(d, p, f(c.timetable.at(d, p)));
            if (!c.fixedLessons.at(d, p).empty()) c.fixedLessons.put(d, p, f(c.fixedLessons.at(d, p)));
        }
    for (int i = 1; i <= kPendingSlots; ++i)
        if (!c.pending[i].empty()) c.pending[i] = f(c.pending[i]);
}

void renameInClasses(SchoolModel& m, LessonName which, std::string_view oldName, std::string_view newName) {
    for (SchoolClass& c : m.classes)
        forEachClassText(c, [&](const std::string& text) { return RenameInClassCell(text, which, oldName, newName); });
}

}  // namespace

std::string RenameInClassCell(std::string_view cell, LessonName which, std::string_view oldName,
                              std::string_view newName) {
    // An empty oldName never matches, so the cell comes back unchanged.
    if (cell.empty() || oldName.empty()) return std::string(cell);
    const bool teacher = which == LessonName::Teacher;
    PairParts pair;
    // A pair cell has the form "teacher1-course1:teacher2-course2"; only the named kind of half is
    // swapped, and the cell is rebuilt in the same form.
    if (HasOddEvenMarker(cell) && SplitPairCell(cell, pair)) {
        if (teacher)
            return swapName(pair.teacher1, oldName, newName) + "-" + std::string(pair.course1) + ":" +
                   swapName(pair.teacher2, oldName, newName) + "-" + std::string(pair.course2);
        return std::string(pair.teacher1) + "-" + swapName(pair.course1, oldName, newName) + ":" +
               std::string(pair.teacher2) + "-" + swapName(pair.course2, oldName, newName);
    }
    const CellParts parts = SplitCell(cell);
    // A fixed lesson without a teacher holds the bare course name.
    if (!parts.hasColon) return teacher ? std::string(cell) : swapName(cell, oldName, newName);
    // In a class cell the head before the colon is the teacher and the tail is the course.
    if (teacher) return swapName(parts.head, oldName, newName) + ":" + std::string(parts.tail);
    return std::string(parts.head) + ":" + swapName(parts.tail, oldName, newName);
}

// In a teacher's timetable the head is the class name, as RemoveClassEverywhere matches it, so
// only the course tail and the pair courses are renamed.
std::string RenameCourseInTeacherCell(std::string_view cell, std::string_view oldName, std::string_view newName) {
    if (cell.empty() || oldName.empty()) return std::string(cell);
    PairParts pair;
    if (HasOddEvenMarker(cell) && SplitPairCell(cell, pair))
        return std::string(pair.teacher1) + "-" + swapName(pair.course1, oldName, newName) + ":" +
               std::string(pair.teacher2) + "-" + swapName(pair.course2, oldName, newName);
    const CellParts parts = SplitCell(cell);
    if (!parts.hasColon) return std::string(cell);
    return std::string(parts.head) + ":" + swapName(parts.tail, oldName, newName);
}

void RenameTeacherEverywhere(SchoolModel& m, std::string_view oldName, std::string_view newName) {
    Teacher* t = m.FindTeacher(oldName);
    // Does nothing when oldName is not a known teacher or the name does not change.
    if (!t || oldName == newName) return;
    renameInClasses(m, LessonName::Teacher, oldName, newName);
    for (SchoolClass& c : m.classes)
        c.forEachEntry([&](CourseHours& e) { e.teacher = swapName(e.teacher, oldName, newName); });
    for (Teacher& other : m.teachers) other.excludedTeacher = swapName(other.excludedTeacher, oldName, newName);
    for (int r = 1; r <= usedRows(m.mergedGroups); ++r)
        m.mergedGroups.at(r, kMergedTeacher) = swapName(m.mergedGroups.at(r, kMergedTeacher), oldName, newName);
    // The teacher's own record is renamed after every reference to oldName has been rewritten.
    m.teachers.rename(*t, newName);
}

void RenameCourseEverywhere(SchoolModel& m, std::string_view oldName, std::string_view newName) {
    // Unlike the teacher rename, this does not check that the course exists; every exact match of
    // oldName is rewritten.
    if (oldName.empty() || oldName == newName) return;
    renameInClasses(m, LessonName::Course, oldName, newName);
    for (SchoolClass& c : m.classes)
        c.forEachEntry([&](CourseHours& e) { e.course = swapName(e.course, oldName, newName); });
    for (Grade& g : m.grades)
        for (CourseHours& e : g.courses) e.course = swapName(e.course, oldName, newName);
    for (Teacher& t : m.teachers)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p)
                if (!t.timetable.at(d, p).empty())
                    t.timetable.put(d, p, RenameCourseInTeacherCell(t.timetable.at(d, p), oldName, newName));
    for (int r = 1; r <= usedRows(m.mergedGroups); ++r)
        m.mergedGroups.at(r, kMergedCourse) = swapName(m.mergedGroups.at(r, kMergedCourse), oldName, newName);
    for (int r = 1; r <= usedRows(m.syncGroups); ++r)
        for (int k = 0; k < kSyncPairs; ++k)
            m.syncGroups.at(r, 2 * k + 2) = swapName(m.syncGroups.at(r, 2 * k + 2), oldName, newName);
    for (PublicRoom& room : m.rooms)
        for (std::string& course : room.courses) course = swapName(course, oldName, newName);
}

void RemoveTeacherEverywhere(SchoolModel& m, std::string_view name) {
    Teacher* t = m.FindTeacher(name);
    if (!t) return;
    for (SchoolClass& c : m.classes)
        c.forEachEntry([&](CourseHours& e) {
            // The entry keeps its hours and only loses its teacher.
            if (e.teacher == name) e.teacher.clear();
        });
    for (Teacher& other : m.teachers)
        if (other.excludedTeacher == name) other.excludedTeacher.clear();
    // A merged row led by this teacher is removed whole.
    removeRowsIf(m.mergedGroups, [&](int r) { return m.mergedGroups.at(r, kMergedTeacher) == name; });
    m.teachers.erase(t);
}

void RemoveClassEntry(SchoolModel& m, SchoolClass& c, std::string_view course) {
    auto drop = [&](RecordList<CourseHours>& list) {
        // Removes the first entry of that course from the list, if there is one.
        if (CourseHours* e = list.findIf([&](const CourseHours& x) { return x.course == course; })) list.erase(e);
    };
    drop(c.mainCourses);
    drop(c.minorCourses);
    for (PublicRoom& room : m.rooms) PruneRoomLists(m, room);
    Grade* g = m.FindGrade(c.gradeName);
    if (!g) return;
    // Returns as soon as any class of the grade still has the course; c's own entry is already
    // gone, so once the last class drops it, the grade catalogue's weekly hours become 0.
    for (const SchoolClass* other : ClassesOfGrade(std::as_const(m), g->name))
        if (FindCourseHours(*other, course)) return;
    // The catalogue keeps the course without hours, as the course list shows it.
    if (CourseHours* e = FindCatalogueCourse(*g, course)) e->weeklyHours = 0;
}

void RemoveCourseEverywhere(SchoolModel& m, std::string_view course) {
    // Each call zeroes or keeps the grade catalogue entries; the next loop then erases them for
    // every grade.
    for (SchoolClass& c : m.classes) RemoveClassEntry(m, c, course);
    // RemoveClassEntry leaves the catalogues their course; here it goes too.
    for (Grade& g : m.grades)
        if (CourseHours* e = FindCatalogueCourse(g, course)) g.courses.erase(e);
    removeRowsIf(m.mergedGroups, [&](int r) { return m.mergedGroups.at(r, kMergedCourse) == course; });
    // Synchronised pairs of the course are dropped, and a row left with fewer than two pairs is
    // removed.
    filterSyncRows(m.syncGroups, [&](const std::string&, const std::string& c) { return c != course; });
    for (PublicRoom& room : m.rooms) std::erase(room.courses, std::string(course));
}

void RemoveClassEverywhere(SchoolModel& m, std::string_view className) {
    SchoolClass* c = m.FindClass(className);
    if (!c) return;
    // A merged row keeps its other classes; with fewer than two it is no group.
    for (int r = usedRows(m.mergedGroups); r >= 1; --r) {
        std::vector<std::string> kept;
        bool named = false;
        for (int col = kMergedFirstClass; col <= kMergedLastClass; ++col) {
            const std::string& name = m.mergedGroups.at(r, col);
            if (name == className)
                named = true;
            else if (!name.empty())
                kept.push_back(name);
        }
        if (!named) continue;
        // With classes A and B, removing A leaves {B}, so the row goes; with A, B and C, the row
        // keeps B and C in columns 2 and 3.
        if (kept.size() < 2) {
            removeRow(m.mergedGroups, r);
            continue;
        }
        for (int col = kMergedFirstClass; col <= kMergedLastClass; ++col) {
            const int k = col - kMergedFirstClass;
            m.mergedGroups.at(r, col) = k < static_cast<int>(kept.size()) ? kept[k] : std::string();
        }
    }
    filterSyncRows(m.syncGroups, [&](const std::string& cls, const std::string&) { return cls != className; });
    for (PublicRoom& room : m.rooms) std::erase(room.classes, std::string(className));
    for (Teacher& t : m.teachers)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) {
                const CellParts parts = SplitCell(t.timetable.at(d, p));
                // A teacher's slot is cleared when its class head is this class; pair cells or
                // cells without a colon are not matched.
                if (parts.hasColon && parts.head == className) t.timetable.clear(d, p);
            }
    // The class record goes only after every group, room and teacher reference to it has been
    // cleared.
    m.classes.erase(c);
}

namespace {

// Counts of what a removal takes, in the order the question names them.
struct Losses {
    // Each counter becomes one text; zero counts are left out, so fixedLessons = 2 alone gives
    // {"2节固定课"}.
    int fixedLessons = 0, pendingLessons = 0, assignments = 0, mergedRows = 0, syncRows = 0, exclusions = 0,
        blockedSlots = 0;
    std::vector<std::string> rooms;

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        auto add = [&](int n, const char* what) {
            if (n > 0) out.push_back(std::to_string(n) + what);
        };
        add(fixedLessons, "节固定课");
        add(pendingLessons, "节待排课");
        add(assignments, "项任课安排");
        add(blockedSlots, "个不排节次");
        add(mergedRows, "条合班设置");
        add(syncRows, "条课程同步");
        add(exclusions, "条教师互斥");
        // Room losses follow the counts in the order the rooms were first recorded.
        for (const std::string& r : rooms) out.push_back(RoomBindingLoss(r));
        return out;
    }
    void room(const std::string& name) {
        // Records each room once, even when several classes or courses lead to it.
        if (std::find(rooms.begin(), rooms.end(), name) == rooms.end()) rooms.push_back(name);
    }
};

bool Named(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether a lesson text of a class names the course (with or without a teacher, or in a pair half).
bool LessonOfCourse(std::string_view text, std::string_view course) {
    bool found = false;
    // ForEachLessonCourse visits each course named in the text, both halves of a pair included,
    // and found stays true once any one matches.
    if (!text.empty()) ForEachLessonCourse(text, [&](std::string_view c) { found = found || c == course; });
    return found;
}

// The courses of the class the room serves (only `course` when given).
std::vector<std::string> CoursesServedInRoom(const SchoolModel& m, const PublicRoom& room, std::string_view cls,
                                             std::string_view course) {
    std::vector<std::string> served;
    const SchoolClass* c = m.FindClass(cls);
    // The class must exist and be listed in the room; the result is the room courses for which the
    // class has hours.
    if (!c || !Named(room.classes, cls)) return served;
    for (const std::string& crs : room.courses)
        if ((course.empty() || crs == course) && FindCourseHours(*c, crs)) served.push_back(crs);
    return served;
}

int FixedCells(const SchoolClass& c, std::string_view course) {
    int n = 0;
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p) {
            const std::string& text = c.fixedLessons.at(d, p);
            // With an empty course, every filled fixed cell counts.
            n += !text.empty() && (course.empty() || LessonOfCourse(text, course)) ? 1 : 0;
        }
    return n;
}

int PendingTexts(const SchoolClass& c, std::string_view course) {
    int n = 0;
    for (int i = 1; i <= kPendingSlots; ++i)
        n += !c.pending[i].empty() && (course.empty() || LessonOfCourse(c.pending[i], course)) ? 1 : 0;
    return n;
}

}  // namespace

std::vector<std::string> ClassRemovalLosses(const SchoolModel& m, const std::vector<std::string>& classNames) {
    Losses l;
    for (const std::string& name : classNames) {
        const SchoolClass* c = m.FindClass(name);
        // Names of classes that do not exist are skipped.
        if (!c) continue;
        l.fixedLessons += FixedCells(*c, {});
        l.pendingLessons += PendingTexts(*c, {});
        c->forEachEntry([&](const CourseHours& e) { l.assignments += e.teacher.empty() ? 0 : 1; });
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) l.blockedSlots += c->slotState.at(d, p) == kSlotBlocked ? 1 : 0;
    }
    for (int r = 1; r <= usedRows(m.mergedGroups); ++r)
        for (int col = kMergedFirstClass; col <= kMergedLastClass; ++col)
            if (Named(classNames, m.mergedGroups.at(r, col))) {
                ++l.mergedRows;
                break;
            }
    for (int r = 1; r <= usedRows(m.syncGroups); ++r)
        for (const auto& [cls, crs] : syncPairs(m.syncGroups, r))
            if (Named(classNames, cls)) {
                ++l.syncRows;
                break;
            }
    for (const PublicRoom& room : m.rooms)
        for (const std::string& cls : classNames)
            if (!CoursesServedInRoom(m, room, cls, {}).empty()) l.room(room.name);
    return l.texts();
}

std::vector<std::string> CourseRemovalLosses(const SchoolModel& m, std::string_view course) {
    Losses l;
    for (const SchoolClass& c : m.classes) {
        l.fixedLessons += FixedCells(c, course);
        l.pendingLessons += PendingTexts(c, course);
    }
    // The comparison adds 1 for each merged row of the course.
    for (int r = 1; r <= usedRows(m.mergedGroups); ++r) l.mergedRows += m.mergedGroups.at(r, kMergedCourse) == course;
    for (int r = 1; r <= usedRows(m.syncGroups); ++r)
        for (const auto& [cls, crs] : syncPairs(m.syncGroups, r))
            if (crs == course) {
                ++l.syncRows;
                break;
            }
    for (const PublicRoom& room : m.rooms)
        for (const std::string& cls : room.classes)
            if (!CoursesServedInRoom(m, room, cls, course).empty()) l.room(room.name);
    return l.texts();
}

std::vector<std::string> TeacherRemovalLosses(const SchoolModel& m, std::string_view teacher) {
    Losses l;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) { l.assignments += e.teacher == teacher ? 1 : 0; });
    for (int r = 1; r <= usedRows(m.mergedGroups); ++r) l.mergedRows += m.mergedGroups.at(r, kMergedTeacher) == teacher;
    // Adds 1 for the teacher's own record when it names an excluded teacher.
    for (const Teacher& t : m.teachers) l.exclusions += t.name == teacher && !t.excludedTeacher.empty() ? 1 : 0;
    return l.texts();
}

std::string RemovalLossText(const std::vector<std::string>& losses) {
    std::string text = "将同时删除：";
    // Joins the losses with "、" after the prefix; {"2节固定课", "1条合班设置"} gives "将同时删除：2节固定课、1条合班设置",
    // and an empty list leaves only the prefix.
    for (std::size_t i = 0; i < losses.size(); ++i) text += (i ? "、" : "") + losses[i];
    return text;
}

// True when a merged row of the course lists the class in any class column, or when a synchronised
// row holds exactly that class and course pair.
bool EntryInGroups(const SchoolModel& m, std::string_view className, std::string_view course) {
    for (int r = 1; r <= usedRows(m.mergedGroups); ++r) {
        if (m.mergedGroups.at(r, kMergedCourse) != course) continue;
        for (int col = kMergedFirstClass; col <= kMergedLastClass; ++col)
            if (m.mergedGroups.at(r, col) == className) return true;
    }
    for (int r = 1; r <= usedRows(m.syncGroups); ++r)
        for (const auto& [cls, crs] : syncPairs(m.syncGroups, r))
            if (cls == className && crs == course) return true;
    return false;
}

}  // namespace kestrin

/*
 * Looks for dangling references in the model: a Checker walks classes, teachers, merged-class
 * rows, sync rows and rooms in that order and collects one message per name that points nowhere.
 * Checks on classes cover their grade, entry teachers, double periods against weekly hours, room
 * bindings and every lesson text in timetable, fixed lessons and pending slots. RoomsServing and
 * DoublePeriodsFitHours are shared by that class check and are also offered on their own.
 * CheckReferences builds a fresh Checker for each call, since run moves its findings out.
 */
#include "reports/reference_check.h"

#include "common/text_format.h"
#include "model/cell_ops.h"
#include "model/cell_text.h"

#include <algorithm>

namespace kestrin {
namespace {

constexpr int kMergedTeacher = 0, kMergedCourse = 1, kMergedFirstClass = 2, kMergedLastClass = 6;
// Pair k sits in columns 2k+1 and 2k+2: k = 0 uses columns 1 and 2, k = 4 uses 9 and 10.
constexpr int kSyncPairs = 5;  // class in column 2k+1, its course in 2k+2

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

template <int Cols>
int UsedRows(const GroupTable<Cols>& t) {
    // Clamps rowCount into 0..kMaxRowsInUse, so a negative count walks no rows.
    return std::clamp(t.rowCount(), 0, GroupTable<Cols>::kMaxRowsInUse);
}

std::vector<std::string_view> SplitAt(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(sep, from);
        // Empty pieces are kept: "A-B" gives {"A", "B"}, "A--B" gives {"A", "", "B"} and "" gives
        // {""}; the views point into text, which must outlive them.
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

class Checker {
public:
    explicit Checker(const SchoolModel& m) : m_(m) {}

    std::vector<std::string> run() {
        for (const SchoolClass& c : m_.classes) checkClass(c);
        for (const Teacher& t : m_.teachers) checkTeacher(t);
        checkMergedRows();
        checkSyncRows();
        for (const PublicRoom& r : m_.rooms) checkRoom(r);
        // The findings are moved out, so run is meant to be called once per Checker.
        return std::move(findings_);
    }

private:
    void add(std::string text) { findings_.push_back(std::move(text)); }

    bool classHas(std::string_view className, std::string_view course) const {
        const SchoolClass* c = m_.FindClass(className);
        return c && FindCourseHours(*c, course);
    }

    // A class has its grade, its entries name teachers that exist and fit
    // their double periods, and its lessons name its teachers and courses.
    void checkClass(const SchoolClass& c) {
        if (!m_.FindGrade(c.gradeName))
            add(Format("班级：%s所属的年级：%s不存在", c.name.c_str(), c.gradeName.c_str()));
        c.forEachEntry([&](const CourseHours& e) {
            if (!e.teacher.empty() && !m_.FindTeacher(e.teacher))
                add(Format("班级：%s课程：%s的任课教师：%s不存在", c.name.c_str(), e.course.c_str(),
                           e.teacher.c_str()));
            if (!DoublePeriodsFitHours(e))
                add(Format("班级：%s课程：%s的连堂次数%d超过周课时%.1f所能安排的次数", c.name.c_str(), e.course.c_str(),
                           e.consecutive, static_cast<double>(e.weeklyHours)));
            const auto rooms = RoomsServing(m_, c.name, e.course);
            // Only the first two rooms are named in the message, however many serve the pair.
            if (rooms.size() > 1)
                add(Format("班级：%s课程：%s同时绑定在公共教室%s和%s中，无法确定在哪个教室上课", c.name.c_str(),
                           e.course.c_str(), rooms[0]->name.c_str(), rooms[1]->name.c_str()));
        });
        // The full kMaxDays by kMaxPeriods grid is checked, past daysPerWeek, for both the
        // timetable and the fixed lessons.
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) {
                checkLesson(c, c.timetable.at(d, p), Format("课表星期%d第%d节", d, p));
                checkLesson(c, c.fixedLessons.at(d, p), Format("固定课星期%d第%d节", d, p));
            }
        // Pending slots are numbered from 1 to kPendingSlots inclusive.
        for (int i = 1; i <= kPendingSlots; ++i) checkLesson(c, c.pending[i], Format("待排课第%d格", i));
    }

    // One lesson text of a class: "teacher:course", an odd/even pair, or the
    // bare course of a lesson without a teacher.
    void checkLesson(const SchoolClass& c, std::string_view text, const std::string& where) {
        if (text.empty()) return;
        PairParts pair;
        // The odd/even form is tried first; a marked text that fails to split falls through to the
        // colon form.
        if (HasOddEvenMarker(text) && SplitPairCell(text, pair)) {
            checkHalf(c, pair.teacher1, pair.course1, text, where);
            checkHalf(c, pair.teacher2, pair.course2, text, where);
            return;
        }
        const CellParts parts = SplitCell(text);
        if (parts.hasColon)
            checkHalf(c, parts.head, parts.tail, text, where);
        else
            checkHalf(c, {}, text, text, where);
    }

    void checkHalf(const SchoolClass& c, std::string_view teacher, std::string_view course, std::string_view text,
                   const std::string& where) {
        if (!teacher.empty() && !m_.FindTeacher(teacher))
            add(Format("班级：%s%s的%s中的教师：%s不存在", c.name.c_str(), where.c_str(), std::string(text).c_str(),
                       std::string(teacher).c_str()));
        if (!FindCourseHours(c, course))
            add(Format("班级：%s%s的%s中的课程：%s不是该班的课程", c.name.c_str(), where.c_str(),
                       std::string(text).c_str(), std::string(course).c_str()));
    }

    // Whether the class part of a teacher cell names classes that exist: one
    // class, a class of an odd/even pair, merged classes joined by "-", or a
    // teaching class of 选班排课 at its block ("物理选考1班:物理").
    bool teacherCellResolves(std::string_view text) const {
        const CellParts parts = SplitCell(text);
        if (!parts.hasColon) return false;
        // Tried in order: a plain class or a teaching class of the electives, then an odd/even
        // pair of classes, then classes joined by "-".
        if (m_.FindClass(parts.head) || m_.electives.findTeachingClass(parts.head)) return true;
        PairParts pair;
        if (SplitPairCell(text, pair) && m_.FindClass(pair.teacher1) && m_.FindClass(pair.teacher2)) return true;
        const auto names = SplitAt(parts.head, '-');
        // A single name that failed the first test fails here too, because more than one piece is
        // required; every piece must name a class.
        return names.size() > 1 &&
               std::all_of(names.begin(), names.end(), [&](std::string_view n) { return m_.FindClass(n) != nullptr; });
    }

    void checkTeacher(const Teacher& t) {
        if (!t.excludedTeacher.empty() && !m_.FindTeacher(t.excludedTeacher))
            add(Format("教师：%s的互斥教师：%s不存在", t.name.c_str(), t.excludedTeacher.c_str()));
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) {
                const std::string& text = t.timetable.at(d, p);
                // Empty cells and kRestrictedCell are not lesson texts and are never reported.
                if (text.empty() || text == kRestrictedCell || teacherCellResolves(text)) continue;
                add(Format("教师：%s课表星期%d第%d节的%s中的班级不存在", t.name.c_str(), d, p, text.c_str()));
            }
    }

    void checkMergedRows() {
        const MergedGroupTable& g = m_.mergedGroups;
        for (int r = 1; r <= UsedRows(g); ++r) {
            const std::string& teacher = g.at(r, kMergedTeacher);
            const std::string& course = g.at(r, kMergedCourse);
            if (!m_.FindTeacher(teacher)) add(Format("合班第%d行的教师：%s不存在", r, teacher.c_str()));
            for (int col = kMergedFirstClass; col <= kMergedLastClass; ++col) {
                const std::string& cls = g.at(r, col);
                // Empty class columns are skipped; each filled one must offer the row's course.
                if (!cls.empty() && !classHas(cls, course))
                    add(Format("合班第%d行的班级：%s没有课程：%s", r, cls.c_str(), course.c_str()));
            }
        }
    }

    void checkSyncRows() {
        const SyncGroupTable& g = m_.syncGroups;
        for (int r = 1; r <= UsedRows(g); ++r)
            for (int k = 0; k < kSyncPairs; ++k) {
                const std::string& cls = g.at(r, 2 * k + 1);
                const std::string& course = g.at(r, 2 * k + 2);
                // A pair with both cells empty is unused; one empty cell is reported unless
                // classHas accepts the pair.
                if ((cls.empty() && course.empty()) || classHas(cls, course)) continue;
                add(Format("课程同步第%d行的班级：%s没有课程：%s", r, cls.c_str(), course.c_str()));
            }
    }

    // A room names classes and courses that exist.
    void checkRoom(const PublicRoom& r) {
        for (const std::string& cls : r.classes)
            if (!m_.FindClass(cls)) add(Format("公共教室：%s绑定的班级：%s不存在", r.name.c_str(), cls.c_str()));
        for (const std::string& course : r.courses) {
            // A room's course exists when any class of the model offers it, not only the room's
            // own classes.
            const bool exists = m_.classes.findIf([&](const SchoolClass& c) {
                return FindCourseHours(c, course) != nullptr;
            }) != nullptr;
            if (!exists) add(Format("公共教室：%s绑定的课程：%s不存在", r.name.c_str(), course.c_str()));
        }
    }

    const SchoolModel& m_;
    std::vector<std::string> findings_;
};

}  // namespace

std::vector<const PublicRoom*> RoomsServing(const SchoolModel& m, std::string_view className, std::string_view course) {
    std::vector<const PublicRoom*> rooms;
    for (const PublicRoom& r : m.rooms)
        if (Holds(r.classes, className) && Holds(r.courses, course)) rooms.push_back(&r);
    return rooms;
}

bool DoublePeriodsFitHours(const CourseHours& e) {
    if (e.consecutive <= 0) return true;
    // Each double period needs two weekly hours, but a course with an odd/even marker needs one:
    // consecutive 2 with 3 weekly hours needs 4 and fails, or 2 and fits when marked.
    const float needed = HasOddEvenMarker(e.course) ? e.consecutive : 2.0f * e.consecutive;
    return needed <= e.weeklyHours;
}

std::vector<std::string> CheckReferences(const SchoolModel& m) { return Checker(m).run(); }

}  // namespace kestrin

/*
 * Counting helpers over timetable cells: lessons of a course in a cell, where an odd/even pair
 * cell counts each matching half; per-day and per-period counts for classes and teachers; room
 * occupancy; and the tally of required lessons against placed, pending and fixed ones. The per-day
 * loops run over the regular periods, from firstRegularPeriod (at least 1) to lastRegularPeriod
 * capped at kMaxPeriods.
 */
#include "rules/counting.h"

#include "model/cell_text.h"

#include <algorithm>

namespace kestrin {

std::string_view CoursePart(std::string_view cell) { return SplitCell(cell).tail; }

namespace {

// Capping keeps day loops inside the stored periods even when the school's last regular period
// lies beyond them.
int lastStoredPeriod(int p) { return std::min(p, kMaxPeriods); }

}  // namespace

// A pair cell whose halves both name the course counts 2; any other cell counts 1 when its course
// part matches exactly.
int LessonsOfCourseInCell(std::string_view cell, std::string_view course) {
    if (cell.empty()) return 0;
    PairParts pair;
    if (HasOddEvenMarker(cell) && SplitPairCell(cell, pair))
        return (pair.course1 == course ? 1 : 0) + (pair.course2 == course ? 1 : 0);
    return CoursePart(cell) == course ? 1 : 0;
}

// Each cell counts at most once when the course text appears anywhere in it, including a pair cell
// or a longer course name; an empty course counts nothing.
int CourseDayCountByText(const SchoolInfo& info, const SchoolClass& c, std::string_view course, int day) {
    if (!IsValidDay(day) || course.empty()) return 0;
    int n = 0;
    for (int p = std::max(info.firstRegularPeriod(), 1); p <= lastStoredPeriod(info.lastRegularPeriod()); ++p)
        n += c.timetable.at(day, p).find(course) != std::string::npos ? 1 : 0;
    return n;
}

int CourseDayCount(const SchoolInfo& info, const SchoolClass& c, std::string_view course, int day) {
    if (!IsValidDay(day)) return 0;
    int n = 0;
    for (int p = std::max(info.firstRegularPeriod(), 1); p <= lastStoredPeriod(info.lastRegularPeriod()); ++p)
        n += LessonsOfCourseInCell(c.timetable.at(day, p), course);
    return n;
}

// Pair cells are split only when the course itself carries the odd/even marker; otherwise the
// cell's whole course part must match.
int CoursePeriodCount(const SchoolClass& c, std::string_view course, int period) {
    if (!IsValidPeriod(period)) return 0;
    const bool courseMarked = HasOddEvenMarker(course);
    int n = 0;
    for (int d = 1; d <= kMaxDays; ++d) {
        const std::string& cell = c.timetable.at(d, period);
        if (cell.empty()) continue;
        PairParts pair;
        if (courseMarked && HasOddEvenMarker(cell) && SplitPairCell(cell, pair))
            n += (pair.course1 == course ? 1 : 0) + (pair.course2 == course ? 1 : 0);
        else
            n += CoursePart(cell) == course ? 1 : 0;
    }
    return n;
}

int TeacherDayCount(const SchoolInfo& info, const Teacher& t, int day) {
    if (!IsValidDay(day)) return 0;
    int n = 0;
    // Any non-empty cell counts, whether or not it holds a colon.
    for (int p = std::max(info.firstRegularPeriod(), 1); p <= lastStoredPeriod(info.lastRegularPeriod()); ++p)
        n += t.timetable.at(day, p).empty() ? 0 : 1;
    return n;
}

int TeacherPeriodCount(const Teacher& t, int period) {
    if (!IsValidPeriod(period)) return 0;
    int n = 0;
    for (int d = 1; d <= kMaxDays; ++d) n += t.timetable.at(d, period).empty() ? 0 : 1;
    return n;
}

bool TeacherHasSegmentLesson(const SchoolInfo& info, const Teacher& t, int day, DaySegment segment) {
    if (!IsValidDay(day)) return false;
    // The morning follows the early periods and the afternoon follows the morning: with 1 early, 4
    // morning and 4 afternoon periods, the morning is 2..5 and the afternoon 6..9.
    const int morningFirst = info.earlyPeriods + 1;
    const int first = segment == DaySegment::Morning ? morningFirst : morningFirst + info.morningPeriods;
    const int count = segment == DaySegment::Morning ? info.morningPeriods : info.afternoonPeriods;
    for (int p = std::max(first, 1); p < first + count && p <= kMaxPeriods; ++p)
        if (!t.timetable.at(day, p).empty()) return true;
    return false;
}

int FirstCoursePeriod(const SchoolInfo& info, const SchoolClass& c, std::string_view course, int day) {
    if (!IsValidDay(day)) return 0;
    for (int p = std::max(info.firstRegularPeriod(), 1); p <= lastStoredPeriod(info.lastRegularPeriod()); ++p)
        if (CoursePart(c.timetable.at(day, p)) == course) return p;
    return 0;
}

int RoomLoad(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int day, int period) {
    if (!IsValidSlot(day, period)) return 0;
    auto holds = [](const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // The first room listing both the class and the course is used; with none the load is 0.
    const PublicRoom* room =
        m.rooms.findIf([&](const PublicRoom& r) { return holds(r.classes, c.name) && holds(r.courses, entry.course); });
    return room ? CountRoomClasses(m, *room, day, period) : 0;
}

int CountRoomClasses(const SchoolModel& m, const PublicRoom& room, int day, int period) {
    if (!IsValidSlot(day, period)) return 0;
    int n = 0;
    for (const std::string& className : room.classes) {
        const SchoolClass* c = m.FindClass(className);
        if (!c) continue;
        const std::string& cell = c->timetable.at(day, period);
        for (const std::string& course : room.courses) n += LessonsOfCourseInCell(cell, course);
    }
    return n;
}

int ParallelClassCount(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry) {
    // One weekly hour or less gives 0, and so does any class of the grade without the course;
    // otherwise this counts the grade's classes taught by the same teacher.
    if (entry.weeklyHours <= 1) return 0;
    int n = 0;
    for (const auto& other : m.classes) {
        if (other.gradeName != c.gradeName) continue;
        const CourseHours* e = FindCourseHours(other, entry.course);
        if (!e) return 0;
        n += e->teacher == entry.teacher ? 1 : 0;
    }
    return n;
}

// Slots are numbered through the week: with 8 periods a day, day 2 period 3 is 11.
int TimeIndex(const SchoolInfo& info, int day, int period) { return (day - 1) * info.periodsPerDay + period; }

bool TeacherLessonBetween(const SchoolInfo& info, const Teacher& t, int timeA, int timeB, std::string_view className,
                          std::string_view course) {
    // A cell matches only when it is exactly "className:course", and only in slots strictly
    // between timeA and timeB.
    const std::size_t size = className.size() + 1 + course.size();
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= lastStoredPeriod(info.periodsPerDay); ++p) {
            const int ti = TimeIndex(info, d, p);
            if (ti <= timeA || ti >= timeB) continue;
            const std::string& cell = t.timetable.at(d, p);
            if (cell.size() == size && cell.compare(0, className.size(), className) == 0 &&
                cell[className.size()] == ':' && cell.compare(className.size() + 1, course.size(), course) == 0)
                return true;
        }
    return false;
}

int RequiredLessons(const CourseHours& e) {
    // An odd/even course needs two half lessons per weekly hour, so 1.5 hours needs 3; each part
    // is cut to a whole number and negatives count 0.
    const float day = HasOddEvenMarker(e.course) ? 2 * e.weeklyHours : e.weeklyHours;
    return std::max(0, static_cast<int>(day)) + std::max(0, static_cast<int>(e.earlyHours)) +
           std::max(0, static_cast<int>(e.eveningHours));
}

int LessonsOfEntry(std::string_view cell, std::string_view course) {
    if (cell.empty() || course.empty()) return 0;
    PairParts pair;
    if (HasOddEvenMarker(cell) && SplitPairCell(cell, pair))
        return (pair.course1 == course ? 1 : 0) + (pair.course2 == course ? 1 : 0);
    const CellParts parts = SplitCell(cell);
    // A cell without a colon is compared whole against the course.
    if (!parts.hasColon) return cell == course ? 1 : 0;  // a lesson without a teacher
    return parts.tail == course ? 1 : 0;
}

EntryLessons CountEntryLessons(const SchoolClass& c, const CourseHours& e) {
    EntryLessons n;
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p) n.inTimetable += LessonsOfEntry(c.timetable.at(d, p), e.course);
    // Pending slots are read from index 1 through kPendingSlots.
    for (int i = 1; i <= kPendingSlots; ++i) n.pending += LessonsOfEntry(c.pending[i], e.course);
    return n;
}

LessonTally TallyLessons(const SchoolClass& c) {
    LessonTally tally;
    c.forEachEntry([&](const CourseHours& e) {
        const int required = RequiredLessons(e);
        const EntryLessons n = CountEntryLessons(c, e);
        int fixedCells = 0;
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) fixedCells += LessonsOfEntry(c.fixedLessons.at(d, p), e.course);
        // Required lessons are filled first from the timetable, then from pending; the rest is
        // missing and the excess is surplus. Example: required 5, 3 placed, 4 pending gives placed
        // 3, pending 2, missing 0, surplus 2.
        const int placed = std::min(required, n.inTimetable);
        const int pending = std::min(required - placed, n.pending);
        tally.required += required;
        tally.placed += placed;
        tally.pending += pending;
        tally.missing += required - placed - pending;
        // Fixed lessons never count above the lessons placed.
        tally.fixed += std::min(placed, fixedCells);
        tally.surplus += std::max(0, n.inTimetable + n.pending - required);
    });
    return tally;
}

// The school tally is each class's tally summed field by field.
LessonTally TallyLessons(const SchoolModel& m) {
    LessonTally sum;
    for (const SchoolClass& c : m.classes) {
        const LessonTally t = TallyLessons(c);
        sum.required += t.required;
        sum.placed += t.placed;
        sum.pending += t.pending;
        sum.missing += t.missing;
        sum.fixed += t.fixed;
        sum.surplus += t.surplus;
    }
    return sum;
}

}  // namespace kestrin

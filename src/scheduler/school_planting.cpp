/*
 * Places every plain lesson of each class in the day-time timetable, then loosens the school's
 * conditions until that timetable meets them. run works class by class and places each class's
 * entries, longest first, through placeEntry. placeEntry asks bestSlot for a slot again and again
 * until the hours are met or no slot is open, then cuts the weekly hours to what was placed. Only
 * after every class is placed do widenConditions and widenTeacherMaxima raise grades and maxima,
 * so they read the final timetables.
 */
#include "scheduler/school_planting.h"

#include "rules/counting.h"
#include "rules/slot_check.h"

#include <algorithm>

namespace kestrin {

namespace {

class Planter {
public:
    explicit Planter(SchoolModel& m) : m_(m), i_(m.info) {}

    void run() {
        for (SchoolClass& c : m_.classes) {
            std::vector<CourseHours*> entries;
            c.forEachEntry([&](CourseHours& e) { entries.push_back(&e); });
            // Courses with more hours go first while the week is still empty. stable_sort keeps
            // entries with equal hours in their listed order.
            std::stable_sort(entries.begin(), entries.end(), [](const CourseHours* a, const CourseHours* b) {
                return a->weeklyHours > b->weeklyHours;
            });
            for (CourseHours* e : entries) placeEntry(c, *e);
        }
        for (SchoolClass& c : m_.classes) c.forEachEntry([&](CourseHours& e) { widenConditions(c, e); });
        for (Teacher& t : m_.teachers) widenTeacherMaxima(t);
    }

private:
    void placeEntry(SchoolClass& c, CourseHours& e) {
        Teacher* t = m_.FindTeacher(e.teacher);
        const int wanted = static_cast<int>(e.weeklyHours);
        // Lessons already in the class's timetable with this teacher and course, such as fixed
        // ones, count towards the wanted hours.
        int placed = CountLessons(c, e);
        while (placed < wanted && t) {
            const auto [d, p] = bestSlot(c, e, *t);
            // Days start at 1, so a day of 0 is bestSlot's answer for no open slot.
            if (d == 0) break;
            c.timetable.put(d, p, e.teacher + ":" + e.course);
            t->timetable.put(d, p, c.name + ":" + e.course);
            ++placed;
        }
        // What found no slot is not part of this school.
        e.weeklyHours = static_cast<float>(placed);
        e.placed = 0;
    }

    static int CountLessons(const SchoolClass& c, const CourseHours& e) {
        int n = 0;
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) n += IsLessonText(c.timetable.at(d, p), e.teacher, e.course) ? 1 : 0;
        return n;
    }

    // The free slot on the day with the fewest lessons of the course, not
    // beside one of them, where teacher, exclusion partner and room allow.
    std::pair<int, int> bestSlot(const SchoolClass& c, const CourseHours& e, const Teacher& t) const {
        std::pair<int, int> best{0, 0};
        // Starts above any reachable score, so the first open slot is always taken as a candidate.
        int bestScore = 1 << 20;
        for (int d = 1; d <= i_.daysPerWeek; ++d) {
            const int sameDay = CourseDayCount(i_, c, e.course, d);
            for (int p = i_.firstRegularPeriod(); p <= i_.lastRegularPeriod(); ++p) {
                if (!open(c, e, t, d, p)) continue;
                // Lessons of the course on that day weigh 100 each, the teacher's lessons that day
                // 10 each, and a slot graded below 1 adds 5. For example, one same-course lesson,
                // two teacher lessons and grade 0 score 125, while no same-course lesson, four
                // teacher lessons and grade 1 score 40. With strict <, the earliest day and period
                // wins a tie.
                const int score = sameDay * 100 + TeacherDayCount(i_, t, d) * 10 + (SlotGradeAt(e, d, p) >= 1 ? 0 : 5);
                if (score < bestScore) {
                    bestScore = score;
                    best = {d, p};
                }
            }
        }
        return best;
    }

    bool open(const SchoolClass& c, const CourseHours& e, const Teacher& t, int d, int p) const {
        if (!c.timetable.at(d, p).empty() || !IsOpen(c.slotState.at(d, p))) return false;
        if (!t.timetable.at(d, p).empty() || !IsOpen(t.slotState.at(d, p))) return false;
        // A negative grade forbids the course at that slot.
        if (SlotGradeAt(e, d, p) < 0) return false;
        for (const int q : {p - 1, p + 1})
            if (q >= 1 && CoursePart(c.timetable.at(d, q)) == e.course) return false;
        for (const Teacher& other : m_.teachers) {
            // The exclusion counts in either direction, whichever of the two teachers names the
            // other.
            const bool excluded = (other.name == t.excludedTeacher) || (other.excludedTeacher == t.name);
            if (&other != &t && excluded && !other.timetable.at(d, p).empty()) return false;
        }
        // A capacity of zero or below means there is no room limit.
        return e.capacity <= 0 || RoomLoad(m_, c, e, d, p) < e.capacity;
    }

    // Grades at the planted slots reach the quality mode; the course maxima
    // hold the planted counts.
    void widenConditions(const SchoolClass& c, CourseHours& e) {
        for (int d = 1; d <= i_.daysPerWeek; ++d) {
            for (int p = i_.firstRegularPeriod(); p <= i_.lastRegularPeriod(); ++p)
                if (IsLessonText(c.timetable.at(d, p), e.teacher, e.course)) {
                    // Set as the user's own grade, so that it is saved.
                    const int grade = std::max(e.slotGrade.at(d, p), std::max(m_.options.minGrade(), 1));
                    e.slotGrade.at(d, p) = grade;
                    e.slotQuality.at(d, p) = grade;
                }
            // The maxima arrays are indexed from 0, so day d sits at d - 1 (and period p at p -
            // 1).
            e.maxPerDay[d - 1] = std::max(e.maxPerDay[d - 1], CourseDayCountByText(i_, c, e.course, d));
        }
        for (int p = 1; p <= i_.periodsPerDay; ++p)
            e.maxPerPeriod[p - 1] = std::max(e.maxPerPeriod[p - 1], CoursePeriodCount(c, e.course, p));
    }

    void widenTeacherMaxima(Teacher& t) {
        for (int d = 1; d <= i_.daysPerWeek; ++d)
            t.maxPerDay[d - 1] = std::max(t.maxPerDay[d - 1], TeacherDayCount(i_, t, d));
        for (int p = 1; p <= i_.periodsPerDay; ++p)
            t.maxPerPeriod[p - 1] = std::max(t.maxPerPeriod[p - 1], TeacherPeriodCount(t, p));
    }

    SchoolModel& m_;
    const SchoolInfo& i_;
};

}  // namespace

void PlantCompleteTimetable(SchoolModel& m) { Planter(m).run(); }

}  // namespace kestrin

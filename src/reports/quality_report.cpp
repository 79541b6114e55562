/*
 * Builds the timetable quality report as a flat list of text rows. BuildQualityReport works out
 * the walked days and periods once in Bounds, then calls one function per numbered section in
 * fixed order, all appending to the same vector; a fourteenth section follows only when some
 * course has surplus lessons. Each section goes through a Section, which writes its header at
 * once, collects findings and adds a closing line only if nothing was found. The same counting
 * helpers also serve outside the report: DiagnoseClassSlot explains a single class cell,
 * ClassQualityRows counts lessons per course and day, and TeacherProgressConsistent tests one
 * teacher. The model is only read.
 */
#include "reports/quality_report.h"

#include "common/text_format.h"
#include "model/cell_text.h"
#include "reports/conflict_check.h"
#include "reports/invariant_check.h"
#include "rules/counting.h"
#include "rules/slot_check.h"

#include <algorithm>
#include <map>
#include <set>

namespace kestrin {

namespace {

// Prefix of the closing lines; finding lines carry their own leading blanks inside their format
// strings, five or six of them, and some carry none.
const std::string kIndent = "      ";

// The days and periods the report walks: 5 and 7 stand in for values the
// model cannot mean.
struct Bounds {
    int days;
    int periods;
    // Out-of-range values fall back: daysPerWeek 0 or above kMaxDays walks days 1..5, and
    // periodsPerDay 0 or above kMaxUsablePeriods walks periods 1..7.
    explicit Bounds(const SchoolInfo& i)
        : days(i.daysPerWeek < 1 || i.daysPerWeek > kMaxDays ? 5 : i.daysPerWeek),
          periods(i.periodsPerDay < 1 || i.periodsPerDay > kMaxUsablePeriods ? 7 : i.periodsPerDay) {}
};

// Rows of one section: its header, its findings, and a closing line when
// nothing was found.
class Section {
public:
    // The header is pushed at construction, so it appears even when a section returns early
    // without any finding or closing line.
    Section(std::vector<std::string>& rows, const char* header) : rows_(rows) { rows_.emplace_back(header); }
    void finding(std::string text) {
        rows_.push_back(std::move(text));
        // The first finding clears met_, so close() then adds nothing; later findings keep it
        // cleared.
        met_ = false;
    }
    void close(const std::string& text) {
        if (met_) rows_.push_back(text);
    }
    // The closing line for a condition that may never have been set.
    void close(bool anySetting, const std::string& metText, const std::string& notSetText) {
        // anySetting picks between the "fully met" and the "never set" wording; either is written
        // only when no finding was made.
        close(anySetting ? metText : notSetText);
    }

private:
    // Held by reference: a Section must not outlive the vector it writes to, which holds here
    // because every Section is a local of its section function.
    std::vector<std::string>& rows_;
    bool met_ = true;
};

template <typename F>
void forEachEntry(const SchoolClass& c, F&& f) {
    c.forEachEntry(f);
}

// True when the cell text is exactly this entry's lesson, judged by IsLessonText on the entry's
// teacher and course.
bool isKey(const std::string& cell, const CourseHours& e) { return IsLessonText(cell, e.teacher, e.course); }

// 1: teachers who must never teach at the same time.
void exclusions(const SchoolModel& m, const Bounds& b, std::vector<std::string>& rows) {
    Section s(rows, "1.互斥");
    // Set as soon as any teacher names an excluded teacher, even one FindTeacher cannot find; such
    // a teacher is skipped, so the section can close as fully met.
    bool any = false;
    for (const auto& t : m.teachers) {
        if (t.excludedTeacher.empty()) continue;
        any = true;
        const Teacher* x = m.FindTeacher(t.excludedTeacher);
        if (!x) continue;
        // Each teacher is checked from its own side, so when two teachers name each other a shared
        // slot is reported twice, once per direction.
        for (int d = 1; d <= b.days; ++d)
            for (int p = 1; p <= b.periods; ++p)
                if (!t.timetable.at(d, p).empty() && !x->timetable.at(d, p).empty())
                    s.finding(Format("      教师：%s和教师：%s在星期：%d-节次：%d上同时有课，不满足互斥条件",
                                     t.name.c_str(), x->name.c_str(), d, p));
    }
    s.close(any, kIndent + "完全满足互斥条件", kIndent + "没有设置互斥教师");
}

// 2: the number of double periods each course was given.
void doublePeriods(const SchoolModel& m, std::vector<std::string>& rows) {
    Section s(rows, "2.连堂");
    bool any = false;
    for (const auto& c : m.classes)
        forEachEntry(c, [&](const CourseHours& e) {
            // Any entry asking for double periods counts as a setting, while mismatches are
            // reported in both directions, including a course set to 0 that was given pairs.
            if (e.consecutive > 0) any = true;
            const int n = CountDoublePeriods(m.info, c, e.course);
            // In Concentrate mode or beyond, pairs are expected to arise from concentration, so no
            // count mismatch is reported; the closing line is still written.
            if (n != e.consecutive && m.options.concentrateMode < ConcentrateMode::Concentrate)
                s.finding(Format("      班级：%s中的课程：%s设定的连堂次数是：%d次，但是班级课表中却排了%d次连堂",
                                 c.name.c_str(), e.course.c_str(), e.consecutive, n));
        });
    s.close(any, kIndent + "完全满足连堂条件", kIndent + "没有设置连堂");
}

// 3: slots where a class takes no lesson.
void classBlocks(const SchoolModel& m, const Bounds& b, std::vector<std::string>& rows) {
    Section s(rows, "3.班级不排");
    bool any = false;
    for (const auto& c : m.classes)
        for (int d = 1; d <= b.days; ++d)
            for (int p = 1; p <= b.periods; ++p) {
                // Only slots marked kSlotBlocked count; a lesson there that comes from a fixed
                // lesson is exempt from the finding.
                if (c.slotState.at(d, p) != kSlotBlocked) continue;
                any = true;
                if (c.fixedLessons.at(d, p).empty() && !c.timetable.at(d, p).empty())
                    s.finding(Format("班级：%s设置了星期：%d节次：%d不排课，但是该节次排了课", c.name.c_str(), d, p));
            }
    s.close(any, kIndent + "完全满足班级不排课条件", kIndent + "没有设置过班级不排条件");
}

// 4: slots where a teacher takes no lesson.
void teacherBlocks(const SchoolModel& m, const Bounds& b, std::vector<std::string>& rows) {
    Section s(rows, "4.教师不排");
    bool any = false;
    for (const auto& t : m.teachers)
        for (int d = 1; d <= b.days; ++d)
            for (int p = 1; p <= b.periods; ++p) {
                if (t.slotState.at(d, p) != kSlotBlocked) continue;
                any = true;
                const std::string& cell = t.timetable.at(d, p);
                if (cell.empty()) continue;
                // The class is looked up from the cell's part before the colon; if no such class
                // exists no finding is made, and a fixed lesson of that class at the slot also
                // exempts it.
                const SchoolClass* c = m.FindClass(SplitCell(cell).head);
                if (c && c->fixedLessons.at(d, p).empty())
                    s.finding(Format("      教师：%s在星期：%d-节次：%d上设定了不排课，但是该节次上有课",
                                     t.name.c_str(), d, p));
            }
    s.close(any, kIndent + "完全满足教师不排条件", kIndent + "没有设置教师不排条件");
}

// 5: slots where a course never goes.
void courseBlocks(const SchoolModel& m, const Bounds& b, std::vector<std::string>& rows) {
    Section s(rows, "5.课程不排");
    bool any = false;
    for (const auto& c : m.classes)
        forEachEntry(c, [&](const CourseHours& e) {
            for (int d = 1; d <= b.days; ++d)
                for (int p = 1; p <= b.periods; ++p) {
                    // A negative grade marks a slot where the course must not go; every such slot
                    // of every entry counts as a setting, whether or not it holds a lesson.
                    if (SlotGradeAt(e, d, p) >= 0) continue;
                    any = true;
                    const std::string& cell = c.timetable.at(d, p);
                    // Only a non-fixed cell holding exactly this entry's teacher and course is a
                    // breach; another course sitting in that slot is fine.
                    if (!cell.empty() && c.fixedLessons.at(d, p).empty() && isKey(cell, e))
                        s.finding(
                            Format("      班级：%s课程：%s在星期：%d节次：%d上设置了不排课，但是该节课却安排了该门课程",
                                   c.name.c_str(), e.course.c_str(), d, p));
                }
        });
    s.close(any, kIndent + "完全满足课程不排条件", kIndent + "没有设置过课程不排条件");
}

// 6: lessons below the placement grade the options ask for.
void grades(const SchoolModel& m, const Bounds& b, std::vector<std::string>& rows) {
    Section s(rows, "6.课程质量");
    for (const auto& c : m.classes)
        for (int d = 1; d <= b.days; ++d)
            for (int p = 1; p <= b.periods; ++p) {
                // Fixed lessons are never graded, so they cannot fall below the minimum grade.
                if (!c.fixedLessons.at(d, p).empty()) continue;
                const std::string& cell = c.timetable.at(d, p);
                // The course is taken from the text after the colon; a cell naming no course of
                // the class is skipped.
                const CourseHours* e = FindCourseHours(c, SplitCell(cell).tail);
                if (e && SlotGradeAt(*e, d, p) < m.options.minGrade())
                    s.finding(
                        Format("      班级：%s课程：%s在星期：%d节次：%d上的排课质量低于更多设置中的设置的课程质量",
                               c.name.c_str(), e->course.c_str(), d, p));
            }
    // This section has no "never set" wording: without findings it always closes as fully met.
    s.close(kIndent + "完全满足课程质量条件");
}

// Whether the lesson at (day, period) is one of exactly two consecutive
// lessons of the course that day (a double period explains a daily excess).
bool inExactDoublePeriod(const SchoolClass& c, std::string_view course, int day, int period) {
    auto holds = [&](int p) {
        // Bounds the scan to periods 1..kMaxUsablePeriods of the given day, independent of Bounds.
        return p >= 1 && p <= kMaxUsablePeriods && LessonsOfCourseInCell(c.timetable.at(day, p), course) > 0;
    };
    if (!holds(period)) return false;
    int first = period, last = period;
    while (holds(first - 1)) --first;
    while (holds(last + 1)) ++last;
    // The run of adjacent periods holding the course is widened both ways; lessons at periods 3
    // and 4 give a run of 2 and true, while 3, 4 and 5 give a run of 3 and false.
    return last - first + 1 == 2;
}

// 7: course maxima per day and per period, each day and period once per course.
void courseMaxima(const SchoolModel& m, const Bounds& b, std::vector<std::string>& rows) {
    Section s(rows, "7.课程最大排课次数");
    for (const auto& c : m.classes)
        forEachEntry(c, [&](const CourseHours& e) {
            // Sets keep each day and period at most once per course, so an excess is reported once
            // however many lessons cause it.
            std::set<int> days, periods;
            std::set<int> doubleDays;
            for (int d = 1; d <= b.days; ++d)
                for (int p = 1; p <= b.periods; ++p)
                    if (c.fixedLessons.at(d, p).empty() && LessonsOfCourseInCell(c.timetable.at(d, p), e.course) > 0) {
                        days.insert(d);
                        periods.insert(p);
                        // One exact pair anywhere on a day excuses that day's excess: with
                        // maxPerDay 1 and lessons at periods 2 and 3, the count of 2 is not
                        // reported.
                        if (inExactDoublePeriod(c, e.course, d, p)) doubleDays.insert(d);
                    }
            for (int d : days) {
                const int n = CourseDayCount(m.info, c, e.course, d);
                // maxPerDay is indexed from 0 for day 1, so day 3 reads maxPerDay[2].
                if (n > e.maxPerDay[d - 1] && !doubleDays.count(d))
                    s.finding(Format("     班级：%s课程：%s,在星期：%d上课次数(%d)超过最大限度(%d);", c.name.c_str(),
                                     e.course.c_str(), d, n, e.maxPerDay[d - 1]));
            }
            for (int p : periods) {
                const int n = CoursePeriodCount(c, e.course, p);
                // Unlike the daily check, a period excess is never excused by a double period.
                if (n > e.maxPerPeriod[p - 1])
                    s.finding(Format("      班级：%s课程：%s,在节次：%d上课次数(%d)超过最大限度(%d);", c.name.c_str(),
                                     e.course.c_str(), p, n, e.maxPerPeriod[p - 1]));
            }
        });
    s.close(kIndent + "完全满足课程最大排课次数限制");
}

// 8: teacher maxima per day and per period.
void teacherMaxima(const SchoolModel& m, const Bounds& b, std::vector<std::string>& rows) {
    Section s(rows, "8.教师最大排课次数");
    for (const auto& t : m.teachers) {
        for (int d = 1; d <= b.days; ++d) {
            // Every walked day and period is tested here, including those where the teacher has no
            // lesson at all.
            const int n = TeacherDayCount(m.info, t, d);
            if (n > t.maxPerDay[d - 1])
                s.finding(Format("教师：%s在星期：%d上课次数（%d）超过最大限制（%d节）", t.name.c_str(), d, n,
                                 t.maxPerDay[d - 1]));
        }
        for (int p = 1; p <= b.periods; ++p) {
            const int n = TeacherPeriodCount(t, p);
            if (n > t.maxPerPeriod[p - 1])
                s.finding(Format("教师：%s在节次：%d上课次数（%d）超过最大限制（%d节）", t.name.c_str(), p, n,
                                 t.maxPerPeriod[p - 1]));
        }
    }
    s.close(kIndent + "完全满足教师排课次数限制条件");
}

// 9: parallel classes kept in step.
void progress(const SchoolModel& m, std::vector<std::string>& rows) {
    Section s(rows, "9.进度一致");
    // Only ProgressMode::Required is checked; otherwise the fixed line goes straight into rows,
    // bypassing the Section, so no closing line follows.
    if (m.options.progressMode != ProgressMode::Required) {
        rows.emplace_back("     没有设置进度一致条件");
        return;
    }
    for (const auto& t : m.teachers)
        if (!TeacherProgressConsistent(m, t)) s.finding(Format("     教师：%s课表不满足进度一致条件", t.name.c_str()));
    s.close(kIndent + "完全满足进度一致条件");
}

// 10: no teacher teaches both morning and afternoon.
void amPm(const SchoolModel& m, const Bounds& b, std::vector<std::string>& rows) {
    Section s(rows, "10.上下午连上");
    // Relies on the enum order: every mode ranked below Forbidden counts as not set.
    if (m.options.amPmConsecutiveMode < AmPmMode::Forbidden) {
        rows.emplace_back("     没有设置连上条件");
        return;
    }
    for (const auto& t : m.teachers)
        for (int d = 1; d <= b.days; ++d)
            if (TeacherHasSegmentLesson(m.info, t, d, DaySegment::Morning) &&
                TeacherHasSegmentLesson(m.info, t, d, DaySegment::Afternoon))
                s.finding(
                    Format("      教师：%s在星期：%d上下午都有课，违背了设定的上下午不连上条件", t.name.c_str(), d));
    s.close(kIndent + "完全满足上下午不连上条件");
}

// 11: lessons of a day together (concentrate) or apart (disperse).
void concentration(const SchoolModel& m, const Bounds& b, std::vector<std::string>& rows) {
    Section s(rows, "11.课程集中安排");
    const ConcentrateMode mode = m.options.concentrateMode;
    // Any other mode returns here, leaving the header without findings or a closing line.
    if (mode != ConcentrateMode::Disperse && mode != ConcentrateMode::Concentrate) return;
    for (const auto& c : m.classes)
        forEachEntry(c, [&](const CourseHours& e) {
            for (int d = 1; d <= b.days; ++d) {
                // A day with fewer than two lessons of the course can be neither concentrated nor
                // dispersed.
                if (CourseDayCount(m.info, c, e.course, d) < 2) continue;
                const int doubles = CountDayDoublePeriods(c, e, d);
                // Under Disperse, a pair on one day is tolerated when the entry itself asks for
                // double periods.
                if (mode == ConcentrateMode::Disperse && doubles >= 1 && e.consecutive <= 0)
                    s.finding(
                        Format("     课程要求分散排课，但是班级：%s课程：%s,在星期：%d上却集中排课，没有达到排课要求",
                               c.name.c_str(), e.course.c_str(), d));
                // Under Concentrate, a day with two or more lessons but no adjacent pair is
                // reported, e.g. lessons at periods 1 and 5.
                if (mode == ConcentrateMode::Concentrate && doubles == 0)
                    s.finding(
                        Format("     课程要求集中排课，但是班级：%s课程：%s,在星期：%d上却分散排课，没有达到排课要求",
                               c.name.c_str(), e.course.c_str(), d));
            }
        });
    s.close(kIndent + (mode == ConcentrateMode::Disperse ? "完全满足分散排课条件" : "完全满足集中排课条件"));
}

// 12: public rooms within their capacity.
void rooms(const SchoolModel& m, const Bounds& b, std::vector<std::string>& rows) {
    Section s(rows, "12.公共教室");
    for (const auto& r : m.rooms)
        for (int d = 1; d <= b.days; ++d)
            for (int p = 1; p <= b.periods; ++p) {
                const int n = CountRoomClasses(m, r, d, p);
                // Every walked slot of every room is compared with its capacity, so one overfull
                // slot gives one line.
                if (n > r.capacity)
                    s.finding(Format("     公共教室：%s在星期：%d节次：%d上的排课班级数：%d超过公共教室容量：%d",
                                     r.name.c_str(), d, p, n, r.capacity));
            }
    s.close(!m.rooms.empty(), kIndent + "完全满足公共教室条件", kIndent + "没有设置公共教室");
}

// 13: synchronised courses at the same slots.
void syncGroups(const SchoolModel& m, std::vector<std::string>& rows) {
    Section s(rows, "13.课程同步");
    // Each finding line ends in a CR-LF pair appended after formatting, unlike every other row.
    for (const SyncFailure& f : FindSyncFailures(m))
        s.finding(Format("      班级：%s 课程：%s 在星期：%d 节次：%d上的同步课程没有成功;", f.className.c_str(),
                         f.course.c_str(), f.day, f.period) +
                  "\r\n");
    // A sync table with at least one row counts as set.
    s.close(m.syncGroups.rowCount() >= 1, kIndent + "课程同步条件完全满足", kIndent + "没有设置课程同步条件");
}

// After the thirteen conditions, only when some class course holds more
// lessons than its weekly hours: each such course by name.
void surplusLessons(const SchoolModel& m, std::vector<std::string>& rows) {
    const std::vector<std::string> surplus = SurplusLessons(m);
    // The section is built only after this test, so without surplus lessons neither its header nor
    // any closing line appears.
    if (surplus.empty()) return;
    Section s(rows, "14.周课时");
    for (const std::string& line : surplus) s.finding(kIndent + line);
}

// The lessons a teacher gives a class in a course, as time indexes in order.
std::vector<int> lessonTimes(const SchoolInfo& info, const Teacher& t, const std::string& className,
                             const std::string& course) {
    std::vector<int> times;
    // Walks the full kMaxDays by kMaxUsablePeriods grid rather than Bounds, pushing times day by
    // day and period by period.
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxUsablePeriods; ++p)
            if (IsLessonText(t.timetable.at(d, p), className, course)) times.push_back(TimeIndex(info, d, p));
    return times;
}

bool inMergedGroup(const SchoolModel& m, const std::string& className, const std::string& course) {
    // Negative row counts clamp to 0 and give no rows; column 1 holds the course and columns 2..6
    // the classes.
    const int rows = std::clamp(m.mergedGroups.rowCount(), 0, MergedGroupTable::kMaxRowsInUse);
    for (int r = 1; r <= rows; ++r) {
        if (m.mergedGroups.at(r, 1) != course) continue;
        for (int col = 2; col <= 6; ++col)
            if (m.mergedGroups.at(r, col) == className) return true;
    }
    return false;
}

}  // namespace

int CountDoublePeriods(const SchoolInfo& info, const SchoolClass& c, std::string_view course) {
    const CourseHours* e = FindCourseHours(c, course);
    if (!e) return 0;
    int n = 0;
    // Capping at kMaxPeriods - 1 keeps p + 1 inside the grid; only regular periods, starting at 1
    // at the earliest, are scanned.
    const int last = std::min(info.lastRegularPeriod(), kMaxPeriods - 1);
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = std::max(info.firstRegularPeriod(), 1); p <= last; ++p)
            if (isKey(c.timetable.at(d, p), *e) && isKey(c.timetable.at(d, p + 1), *e)) {
                ++n;
                // After a pair the second lesson is skipped so pairs never overlap: three adjacent
                // lessons count as one pair, four as two.
                ++p;
            }
    return n;
}

int CountDayDoublePeriods(const SchoolClass& c, const CourseHours& e, int day) {
    // An invalid day returns 0; periods stop at kMaxUsablePeriods - 1 so p + 1 stays at most
    // kMaxUsablePeriods.
    if (!IsValidDay(day)) return 0;
    int n = 0;
    for (int p = 1; p <= kMaxUsablePeriods - 1; ++p)
        if (isKey(c.timetable.at(day, p), e) && isKey(c.timetable.at(day, p + 1), e)) {
            ++n;
            ++p;
        }
    return n;
}

bool TeacherProgressConsistent(const SchoolModel& m, const Teacher& t) {
    std::set<std::pair<std::string, std::string>> seen;  // (grade, course) decided once
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxUsablePeriods; ++p) {
            const CellParts parts = SplitCell(t.timetable.at(d, p));
            // Only "class:course" cells are judged; a cell without a colon is skipped.
            if (!parts.hasColon) continue;
            const SchoolClass* c = m.FindClass(parts.head);
            const std::string course(parts.tail);
            const CourseHours* e = c ? FindCourseHours(*c, course) : nullptr;
            // Courses with at most one weekly hour, and classes in a merged group, never decide
            // consistency.
            if (!e || e->weeklyHours <= 1 || inMergedGroup(m, c->name, course)) continue;
            // Each (grade, course) is decided once, from the first of the teacher's cells that
            // reaches this line.
            if (!seen.insert({c->gradeName, course}).second) continue;
            // The teacher's classes of this course in the grade.
            int held = 0;
            std::vector<std::vector<int>> timelines;
            for (const auto& other : m.classes) {
                if (other.gradeName != c->gradeName) continue;
                const CourseHours* oe = FindCourseHours(other, course);
                if (!oe) continue;
                // held counts every class of the grade offering the course, whoever teaches it;
                // timelines holds only this teacher's non-merged classes.
                ++held;
                if (oe->teacher == t.name && !inMergedGroup(m, other.name, course))
                    timelines.push_back(lessonTimes(m.info, t, other.name, course));
            }
            if (held < 2 || timelines.size() < 2) continue;
            // No class may get its (k+1)-th lesson before another has had its k-th.
            for (const auto& a : timelines)
                for (const auto& b : timelines)
                    for (std::size_t k = 0; k + 1 < a.size() && k < b.size(); ++k)
                        if (a[k + 1] < b[k]) return false;
        }
    return true;
}

std::vector<std::string> BuildQualityReport(const SchoolModel& m) {
    // Bounds is worked out once here and shared by every section that walks days and periods.
    const Bounds b(m.info);
    std::vector<std::string> rows;
    exclusions(m, b, rows);
    doublePeriods(m, rows);
    classBlocks(m, b, rows);
    teacherBlocks(m, b, rows);
    courseBlocks(m, b, rows);
    grades(m, b, rows);
    courseMaxima(m, b, rows);
    teacherMaxima(m, b, rows);
    progress(m, rows);
    amPm(m, b, rows);
    concentration(m, b, rows);
    rooms(m, b, rows);
    syncGroups(m, rows);
    surplusLessons(m, rows);
    return rows;
}

std::string DiagnoseClassSlot(const SchoolModel& m, const SchoolClass& c, int day, int period) {
    std::string out;
    auto add = [&](const std::string& text) {
        // Appends a message only if the same text is not already contained in out, so repeats
        // collapse.
        if (out.find(text) == std::string::npos) out += text;
    };
    // Invalid slots, non-regular periods, empty cells, odd/even cells and courses the class lacks
    // all yield an empty string.
    if (!IsValidSlot(day, period) || !m.info.isRegularPeriod(period)) return out;
    const std::string& cell = c.timetable.at(day, period);
    if (cell.empty() || HasOddEvenMarker(cell)) return out;
    const CourseHours* e = FindCourseHours(c, SplitCell(cell).tail);
    if (!e) return out;
    const char* cls = c.name.c_str();
    const char* course = e->course.c_str();
    // Only kGradeNever is reported here, whereas section 5 treats every negative grade as blocked.
    if (SlotGradeAt(*e, day, period) == kGradeNever)
        add(Format("班级：%s课程：%s,在星期：%d-节次：%d上已经设置不排课，但是却排了课;", cls, course, day, period));
    const int dayCount = CourseDayCount(m.info, c, e->course, day);
    // The excess is excused only when this very period sits in an exact pair, not when some other
    // pair exists that day.
    if (dayCount > e->maxPerDay[day - 1] && !inExactDoublePeriod(c, e->course, day, period))
        add(Format("班级：%s课程：%s,在星期：%d上课次数(%d)超过最大限度(%d);", cls, course, day, dayCount,
                   e->maxPerDay[day - 1]));
    const int periodCount = CoursePeriodCount(c, e->course, period);
    if (periodCount > e->maxPerPeriod[period - 1])
        add(Format("班级：%s课程：%s,在节次：%d上课次数(%d)超过最大限度(%d);", cls, course, period, periodCount,
                   e->maxPerPeriod[period - 1]));
    // Unlike section 3, a blocked slot is reported here even when a fixed lesson fills it.
    if (c.slotState.at(day, period) == kSlotBlocked)
        add(Format("班级：%s在星期：%d-节次：%d上不允许排课但是却排了课", cls, day, period));
    const std::string& fixed = c.fixedLessons.at(day, period);
    if (!fixed.empty() && fixed != cell)
        add(Format("班级：%s在星期：%d-节次：%d上的固定课：%s与班级课表不一致", cls, day, period, fixed.c_str()));
    return out;
}

std::vector<CourseDayRow> ClassQualityRows(const SchoolModel& m, const SchoolClass& c) {
    std::vector<CourseDayRow> rows;
    // A daysPerWeek below 1 gives no rows; larger values are capped at kMaxDays.
    if (m.info.daysPerWeek < 1) return rows;
    const int days = std::min(m.info.daysPerWeek, kMaxDays);
    c.forEachEntry([&](const CourseHours& e) {
        // Entries without positive weekly hours get no row; each kept row holds one count per day,
        // index 0 for day 1.
        if (!(e.weeklyHours > 0)) return;
        CourseDayRow row{e.course, {}};
        for (int d = 1; d <= days; ++d) row.lessonsPerDay.push_back(CourseDayCount(m.info, c, e.course, d));
        rows.push_back(std::move(row));
    });
    return rows;
}

}  // namespace kestrin

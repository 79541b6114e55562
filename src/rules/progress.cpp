/*
 * Keeps a teacher's progress table and checks a parallel class's next lesson against it. Row 0
 * holds the owning course and the count n, and rows 1..n hold the recorded lessons in time order.
 * RecordProgress fills the table, and ProgressConsistent only reads it, comparing slots by
 * TimeIndex.
 */
#include "rules/progress.h"

#include "rules/counting.h"

#include <utility>

namespace kestrin {

void ClearProgressTable(Teacher& t) { t.progressTable.fill(ProgressRow{}); }

void RecordProgress(const SchoolInfo& info, Teacher& t, std::string_view course, float weeklyHours, int lessonNumber,
                    int day, int period) {
    auto& rows = t.progressTable;
    const int n = rows[0].number;
    // Stops once n reaches the weekly hours (for 2.5 hours, at most 3 rows), when lessonNumber is
    // out of range, or when no row is left for n + 1.
    if (!(weeklyHours > static_cast<float>(n)) || lessonNumber > kProgressRows - 1 || n + 1 >= kProgressRows) return;
    if (n == 0)
        rows[0].text = std::string(course);
    else if (rows[0].text != course)
        return;  // the table belongs to another course
    rows[n + 1] = ProgressRow{std::string(course), day, period, n + 1};
    rows[0].number = n + 1;
    // Bubble the new row into time order; stop at the first pass without a swap.
    auto time = [&](const ProgressRow& r) { return TimeIndex(info, r.day, r.period); };
    for (bool swapped = true; swapped;) {
        swapped = false;
        // Only rows 1..n+1 are compared, because row 0 is the header.
        for (int i = 1; i < n + 1; ++i)
            if (time(rows[i]) > time(rows[i + 1])) {
                std::swap(rows[i], rows[i + 1]);
                swapped = true;
            }
    }
    for (int i = 1; i <= n + 1; ++i) rows[i].number = i;
}

bool ProgressConsistent(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, const Teacher& t, int day,
                        int period) {
    const auto& rows = t.progressTable;
    const int n = rows[0].number;
    if (entry.weeklyHours <= 1 || ParallelClassCount(m, c, entry) <= 1 || entry.weeklyHours > static_cast<float>(n) ||
        rows[0].text != entry.course)
        return true;
    const SchoolInfo& info = m.info;
    // k is the class's next lesson number. With 1 lesson placed, k = 2, so the slot must lie after
    // recorded lesson 1, before lesson 3, and not on lesson 2's time.
    const int k = static_cast<int>(entry.placed + 1);
    if (k < 1 || k > n) return true;
    auto time = [&](int row) { return TimeIndex(info, rows[row].day, rows[row].period); };
    const int prev = time(k - 1);  // row 0 has day and period 0: -periodsPerDay
    const int cur = time(k);
    const bool hasNext = k + 1 <= n;  // the last lesson has no upper bound
    const int b = TimeIndex(info, day, period);
    if (!(prev < b) || b == cur) return false;
    if (hasNext && !(b < time(k + 1))) return false;
    if (b < cur) return !TeacherLessonBetween(info, t, prev, cur, c.name, entry.course);
    if (hasNext) return !TeacherLessonBetween(info, t, cur, time(k + 1), c.name, entry.course);
    return true;
}

}  // namespace kestrin

/*
 * Checks a teacher's timetable slot by slot against the per-day and per-period maxima and the
 * slots marked blocked, appending Chinese findings text. DiagnoseTeacher runs DiagnoseTeacherSlot
 * over every stored slot and collects the text without repeats.
 */
#include "reports/teacher_diagnosis.h"

#include "common/text_format.h"
#include "model/cell_text.h"
#include "rules/counting.h"

namespace kestrin {

bool DiagnoseTeacherSlot(const SchoolModel& m, const Teacher& t, int day, int period, std::string& findings) {
    if (!IsValidSlot(day, period)) return true;
    const std::string& cell = t.timetable.at(day, period);
    // Empty cells and odd/even pair cells are never diagnosed and count as fine.
    if (cell.empty() || HasOddEvenMarker(cell)) return true;
    bool fine = true;
    const char* who = t.name.c_str();
    const int dayCount = TeacherDayCount(m.info, t, day);
    // maxPerDay and maxPerPeriod are indexed from zero, hence day - 1 and period - 1.
    if (dayCount > t.maxPerDay[day - 1]) {
        findings +=
            Format("教师：%s在星期：%d上课次数（%d）超过最大限制（%d节）", who, day, dayCount, t.maxPerDay[day - 1]);
        fine = false;
    }
    const int periodCount = TeacherPeriodCount(t, period);
    if (periodCount > t.maxPerPeriod[period - 1]) {
        findings += Format("教师：%s在节次：%d上课次数（%d）超过最大限制（%d节）", who, period, periodCount,
                           t.maxPerPeriod[period - 1]);
        fine = false;
    }
    if (t.slotState.at(day, period) == kSlotBlocked) {
        const std::string text = Format("教师：%s在星期：%d-节次：%d上不允许排课但是却排了课", who, day, period);
        if (findings.find(text) == std::string::npos) findings += text;
        fine = false;
    }
    return fine;
}

int DiagnoseTeacher(const SchoolModel& m, const Teacher& t, std::string& text) {
    int slots = 0;
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxUsablePeriods; ++p) {
            std::string findings;
            // Every failing slot is counted, but its text is appended only when absent: the
            // day-limit message is the same for each lesson of that day, so it appears once.
            if (DiagnoseTeacherSlot(m, t, d, p, findings)) continue;
            ++slots;
            if (text.find(findings) == std::string::npos) text += findings + ";";
        }
    return slots;
}

}  // namespace kestrin

// The school week: days 1..7, periods 1..15 in storage (14 usable), and the
// segments of a day (early reading, morning, afternoon, evening self-study).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kestrin {

inline constexpr int kMaxDays = 7;
inline constexpr int kMaxPeriods = 15;               // storage bound of every slot setter
inline constexpr int kMaxUsablePeriods = 14;         // what views, workbooks and files use
inline constexpr int kGridRows = kMaxDays + 1;       // day 0 unused
inline constexpr int kGridCols = kMaxPeriods + 1;    // period 0 unused
inline constexpr int kCourseGridCols = kMaxPeriods;  // course grids: periods 0..14
inline constexpr int kPendingSlots = 34;

inline constexpr std::array<std::string_view, 8> kDayNames = {"",       "星期一", "星期二", "星期三",
                                                              "星期四", "星期五", "星期六", "星期日"};

enum class Segment { Early, Morning, Afternoon, Evening };

// The calendar values of the school (the `SchoolInfo` record).
struct SchoolInfo {
    int daysPerWeek = 5;
    int periodsPerDay = 7;
    int earlyPeriods = 0;
    int morningPeriods = 4;
    int afternoonPeriods = 3;
    int eveningPeriods = 0;
    std::string schoolName;
    std::string schoolYear;
    int term = 0;

    // First and last day-time (regular) period of a day.
    int firstRegularPeriod() const { return earlyPeriods + 1; }
    int lastRegularPeriod() const { return periodsPerDay - eveningPeriods; }
    bool isRegularPeriod(int p) const { return p >= firstRegularPeriod() && p <= lastRegularPeriod(); }
    bool isEarlyPeriod(int p) const { return p >= 1 && p <= earlyPeriods; }
    bool isEveningPeriod(int p) const { return p > lastRegularPeriod() && p <= periodsPerDay; }

    // Segment of period p (1-based); periods past the afternoon count as evening.
    Segment segmentOf(int p) const;
    // Row label of a timetable view: "%d:早", "%d:上", "%d:下", "%d:晚".
    std::string rowLabel(int p) const;
    // True when the four segment counts add up to periods per day.
    bool segmentsConsistent() const {
        return periodsPerDay == earlyPeriods + morningPeriods + afternoonPeriods + eveningPeriods;
    }
    // "school  year学年  第n学期" for headings, leaving out what the school
    // has not entered.
    std::string termLine() const;
    bool operator==(const SchoolInfo&) const = default;
};

inline bool IsValidDay(int day) { return day >= 1 && day <= kMaxDays; }
inline bool IsValidPeriod(int period) { return period >= 1 && period <= kMaxPeriods; }
inline bool IsValidSlot(int day, int period) { return IsValidDay(day) && IsValidPeriod(period); }

}  // namespace kestrin

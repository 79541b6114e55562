/*
 * Turns one published week into iCalendar text. WeekCalendar walks the day-by-period cells and
 * takes each lesson's start from StartMinute. Stamp formats each time relative to a Monday, which
 * MondayOf can derive from a moment in local time. IcalText escapes every text value written.
 */
#include "server/week_calendar.h"

#include <cstdio>
#include <ctime>

namespace kestrin::server {

namespace {

// Start of a period in minutes after midnight, by the segment its label names.
int StartMinute(const Publication& pub, int period) {
    // Segment 0 for a label with 早, 2 with 下, 3 with 晚, else 1; period is 1-based and must have a
    // label in rowLabels.
    auto segmentOf = [&](int p) {
        const std::string& label = pub.rowLabels[p - 1];
        if (label.find("早") != std::string::npos) return 0;
        if (label.find("下") != std::string::npos) return 2;
        if (label.find("晚") != std::string::npos) return 3;
        return 1;
    };
    static constexpr int kSegmentStart[] = {6 * 60 + 30, 8 * 60, 14 * 60, 19 * 60};
    int segment = segmentOf(period);
    int index = 0;
    // A period's place in its segment counts the earlier periods of the same segment, each 55
    // minutes apart: a third period after two of segment 1 starts at 480 + 2 × 55 = 590, which is
    // 09:50.
    for (int p = 1; p < period; ++p)
        if (segmentOf(p) == segment) ++index;
    return kSegmentStart[segment] + index * 55;
}

// iCalendar text values escape backslash, comma, semicolon and new lines.
std::string IcalText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == ',' || c == ';') out += '\\';
        // A carriage return is dropped, so CRLF line ends give a single escape.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\r') continue;
        out += c;
    }
    return out;
}

std::string Stamp(CalendarDate date, int dayOffset, int minute) {
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day + dayOffset;
    // Noon keeps mktime from shifting the date over a daylight-saving change; only the date is
    // read back, and minute supplies the written time (590 gives T095000), with no zone.
    tm.tm_hour = 12;
    std::mktime(&tm);  // normalises the day across month ends
    char out[64];
    std::snprintf(out, sizeof out, "%04d%02d%02dT%02d%02d00", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, minute / 60,
                  minute % 60);
    return out;
}

}  // namespace

CalendarDate MondayOf(long long epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Days back to Monday: Sunday (tm_wday 0) gives 6, Monday 0, Saturday 5.
    int back = (tm.tm_wday + 6) % 7;
    tm.tm_mday -= back;
    tm.tm_hour = 12;
    std::mktime(&tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string WeekCalendar(const Publication& pub, const PublishedWeek& week, const CalendarDate& monday,
                         const std::string& uidDomain) {
    static constexpr const char* kByDay[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    std::string ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kestrin//lookup//ZH\r\nCALSCALE:GREGORIAN\r\n";
    ics += "X-WR-CALNAME:" + IcalText(week.name + " 课表") + "\r\n";
    std::string created = Stamp(monday, 0, 0);
    for (int d = 0; d < pub.days; ++d)
        for (int p = 0; p < pub.periods; ++p) {
            const std::string& text = week.cells[d][p];
            if (text.empty()) continue;
            int start = StartMinute(pub, p + 1);
            std::string summary = text.substr(0, text.find('\n'));
            // The UID joins day, period and a hash of the week's name, so the cells of one week
            // never share an identifier.
            ics += "BEGIN:VEVENT\r\nUID:" + std::to_string(d + 1) + "-" + std::to_string(p + 1) + "-" +
                   std::to_string(std::hash<std::string>{}(week.name)) + "@" + uidDomain + "\r\n";
            ics += "DTSTAMP:" + created + "\r\n";
            ics += "DTSTART:" + Stamp(monday, d, start) + "\r\nDTEND:" + Stamp(monday, d, start + 45) + "\r\n";
            // d indexes kByDay, so pub.days may not exceed 7; each event first falls on Monday
            // plus d and repeats weekly from there.
            ics += std::string("RRULE:FREQ=WEEKLY;BYDAY=") + kByDay[d] + "\r\n";
            ics += "SUMMARY:" + IcalText(summary) + "\r\nDESCRIPTION:" + IcalText(text) + "\r\nEND:VEVENT\r\n";
        }
    return ics + "END:VCALENDAR\r\n";
}

}  // namespace kestrin::server

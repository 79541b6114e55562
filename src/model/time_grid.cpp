/*
 * Derives segments, row labels and the heading line from the calendar counts. A period is placed
 * by comparing it with the running totals of early, morning and afternoon periods.
 */
#include "model/time_grid.h"

namespace kestrin {

// With 1 early, 4 morning and 3 afternoon periods, 1 is Early, 2..5 Morning, 6..8 Afternoon and 9
// onward Evening. A period of 0 or less counts as Early.
Segment SchoolInfo::segmentOf(int p) const {
    if (p <= earlyPeriods) return Segment::Early;
    if (p <= earlyPeriods + morningPeriods) return Segment::Morning;
    if (p <= earlyPeriods + morningPeriods + afternoonPeriods) return Segment::Afternoon;
    return Segment::Evening;
}

// Parts are joined by two spaces, and no separator leads when the school name is empty.
std::string SchoolInfo::termLine() const {
    std::string line = schoolName;
    auto append = [&line](const std::string& part) {
        if (part.empty()) return;
        if (!line.empty()) line += "  ";
        line += part;
    };
    if (!schoolYear.empty()) append(schoolYear + "学年");
    if (term > 0) append("第" + std::to_string(term) + "学期");
    return line;
}

// n restarts in each segment. With 1 early and 4 morning periods, p = 3 gives "2:上".
std::string SchoolInfo::rowLabel(int p) const {
    int n = p;
    const char* mark = "晚";
    switch (segmentOf(p)) {
        case Segment::Early: mark = "早"; break;
        case Segment::Morning:
            n = p - earlyPeriods;
            mark = "上";
            break;
        case Segment::Afternoon:
            n = p - earlyPeriods - morningPeriods;
            mark = "下";
            break;
        case Segment::Evening: n = p - earlyPeriods - morningPeriods - afternoonPeriods; break;
    }
    return std::to_string(n) + ":" + mark;
}

}  // namespace kestrin

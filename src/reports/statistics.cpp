/*
 * Computes the statistics windows' numbers and exports them as sheets through ExportList. Teacher
 * and class lists pass through one filter chain: classKept tests grade and class, teacherKept adds
 * the group and whether the teacher teaches a kept class, and keptTeachers finally applies the
 * typed initials. Loads are read from each class's course entries, distributions and slot queries
 * from timetable cells. SharedMergedEntry lets a merged lesson count once in a teacher's weekly
 * periods.
 */
#include "reports/statistics.h"

#include "common/text_format.h"
#include "model/cell_text.h"
#include "reports/name_initials.h"
#include "rules/counting.h"

#include <algorithm>

namespace kestrin {

namespace {

// An unset filter field matches anything; each set one must match exactly.
bool classKept(const SchoolClass& c, const StatisticsFilter& f) {
    if (f.grade && c.gradeName != *f.grade) return false;
    if (f.className && c.name != *f.className) return false;
    return true;
}

// A teacher is kept when the group matches and, with a grade or class
// filter, when the teacher teaches one of the kept classes.
bool teacherKept(const SchoolModel& m, const Teacher& t, const StatisticsFilter& f) {
    if (f.group && t.group != *f.group) return false;
    // With only a group (or no) filter, the group test alone decides, whether or not the teacher
    // teaches anywhere.
    if (!f.grade && !f.className) return true;
    for (const auto& c : m.classes) {
        if (!classKept(c, f)) continue;
        bool teaches = false;
        // Once true, teaches stays true for the rest of the class's entries.
        c.forEachEntry([&](const CourseHours& e) { teaches = teaches || e.teacher == t.name; });
        if (teaches) return true;
    }
    return false;
}

// The teachers a list keeps, in model order: group, grade and class first,
// then the typed initials.
std::vector<const Teacher*> keptTeachers(const SchoolModel& m, const StatisticsFilter& f) {
    std::vector<const Teacher*> kept;
    for (const auto& t : m.teachers)
        if (teacherKept(m, t, f)) kept.push_back(&t);
    // The initials filter runs last, and only over teachers already kept by group, grade and
    // class.
    if (!f.initials) return kept;
    std::vector<std::string> names;
    for (const Teacher* t : kept) names.push_back(t->name);
    std::vector<const Teacher*> matching;
    // FilterByNameInitials returns indices into names, which line up with kept, so each index maps
    // back to its teacher.
    for (std::size_t i : FilterByNameInitials(names, *f.initials)) matching.push_back(kept[i]);
    return matching;
}

// Zero, negative values and anything from 35 up are left out of every sum.
bool countable(float hours) { return hours > 0 && hours < 35; }

// A teacher cell holds a lesson when it names a class and a course; a
// restricted-slot marker does not.
bool isLesson(const std::string& cell) { return cell.find(':') != std::string::npos; }

}  // namespace

// Whether the teacher's entry of the class sits in a merged group of that
// teacher after the group's first class the teacher teaches the course in:
// its lessons are the first class's lessons.
bool SharedMergedEntry(const SchoolModel& m, const SchoolClass& c, const CourseHours& e) {
    // Each row names the teacher in column 0, the course in column 1 and up to five classes in
    // columns 2..6; only rows up to kMaxRowsInUse are read. Example: teacher T, course 数学, classes
    // 高一1, 高一2, 高一3, all taught by T: 高一1 is the first matching class and owns the lessons
    // (false), while 高一2 and 高一3 appear after it (true).
    const MergedGroupTable& g = m.mergedGroups;
    for (int r = 1; r <= std::min(g.rowCount(), MergedGroupTable::kMaxRowsInUse); ++r) {
        if (g.at(r, 0) != e.teacher || g.at(r, 1) != e.course) continue;
        for (int col = 2; col <= 6; ++col) {
            const SchoolClass* other = m.FindClass(g.at(r, col));
            const CourseHours* oe = other ? FindCourseHours(*other, e.course) : nullptr;
            // Columns whose class is unknown, lacks the course, or has it with another teacher are
            // passed over when looking for the first class.
            if (!oe || oe->teacher != e.teacher) continue;
            // The class itself is the row's first match, so it owns the lessons; the scan moves to
            // the next row.
            if (other == &c) break;
            for (int rest = col + 1; rest <= 6; ++rest)
                if (g.at(r, rest) == c.name) return true;
            // Only the first matching class of a row is tested; later columns are reached only
            // through the inner loop.
            break;
        }
    }
    return false;
}

std::vector<TeacherLoad> TeacherLoads(const SchoolModel& m, const StatisticsFilter& filter) {
    std::vector<TeacherLoad> rows;
    for (const Teacher* teacher : keptTeachers(m, filter)) {
        const Teacher& t = *teacher;
        // Braces fill name, total and detail; weekPeriods starts from its default 0.
        TeacherLoad row{t.name, 0, {}};
        for (const auto& c : m.classes)
            c.forEachEntry([&](const CourseHours& e) {
                if (e.teacher != t.name) return;
                float hours = 0;
                // The weekly, early and evening hours of an entry are summed, each only when
                // countable.
                for (float h : {e.weeklyHours, e.earlyHours, e.eveningHours})
                    if (countable(h)) hours += h;
                row.total += hours;
                // total counts every entry, while weekPeriods skips entries whose lessons belong
                // to an earlier class of the same merged group.
                if (!SharedMergedEntry(m, c, e)) row.weekPeriods += hours;
                row.detail += Format("  [%s:%s(%.1f)]  ", c.name.c_str(), e.course.c_str(), static_cast<double>(hours));
            });
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> DistributionPeriodHeaders(const SchoolInfo& info) {
    std::vector<std::string> headers;
    const int periods = std::clamp(info.periodsPerDay, 0, kMaxUsablePeriods);
    for (int p = 1; p <= periods; ++p) {
        const std::string label = info.rowLabel(p);  // "n:早" …
        const auto colon = label.find(':');
        // Each label "n:x" turns into "xn", e.g. "3:上" becomes "上3"; the day names follow the
        // periods.
        headers.push_back(label.substr(colon + 1) + label.substr(0, colon));
    }
    for (int d = 1; d <= std::clamp(info.daysPerWeek, 0, kMaxDays); ++d) headers.emplace_back(kDayNames[d]);
    return headers;
}

namespace {

// A distribution row from a count of lessons at (day, period).
template <typename Count>
DistributionRow distributionRow(const SchoolInfo& info, std::string name, Count count) {
    // perPeriod sums each period over all days 1..kMaxDays, while perDay covers only days
    // 1..daysPerWeek, so total can exceed the sum of perDay when lessons sit on later days.
    DistributionRow row{std::move(name), 0, {}, {}};
    const int periods = std::clamp(info.periodsPerDay, 0, kMaxUsablePeriods);
    const int days = std::clamp(info.daysPerWeek, 0, kMaxDays);
    for (int p = 1; p <= periods; ++p) {
        int n = 0;
        for (int d = 1; d <= kMaxDays; ++d) n += count(d, p);
        row.perPeriod.push_back(n);
        row.total += n;
    }
    for (int d = 1; d <= days; ++d) {
        int n = 0;
        for (int p = 1; p <= periods; ++p) n += count(d, p);
        row.perDay.push_back(n);
    }
    return row;
}

}  // namespace

std::vector<DistributionRow> TeacherDistribution(const SchoolModel& m, const StatisticsFilter& filter) {
    std::vector<DistributionRow> rows;
    // One row per kept teacher, counting a slot when its cell holds a colon, so empty cells and
    // restricted-slot markers count 0.
    for (const Teacher* t : keptTeachers(m, filter))
        rows.push_back(
            distributionRow(m.info, t->name, [&](int d, int p) { return isLesson(t->timetable.at(d, p)) ? 1 : 0; }));
    return rows;
}

std::vector<DistributionRow> CourseDistribution(const SchoolModel& m, const StatisticsFilter& filter) {
    std::vector<std::string> courses;
    for (const auto& c : m.classes)
        if (classKept(c, filter))
            c.forEachEntry([&](const CourseHours& e) {
                // Courses are collected without duplicates in the order they first appear over the
                // kept classes.
                if (std::find(courses.begin(), courses.end(), e.course) == courses.end()) courses.push_back(e.course);
            });
    std::vector<DistributionRow> rows;
    for (const std::string& course : courses)
        rows.push_back(distributionRow(m.info, course, [&](int d, int p) {
            int n = 0;
            for (const auto& c : m.classes)
                if (classKept(c, filter)) n += LessonsOfCourseInCell(c.timetable.at(d, p), course);
            return n;
        }));
    return rows;
}

std::optional<SlotQuery> QuerySlot(const SchoolModel& m, int day, int period) {
    // Days are checked with IsValidDay and periods against 1..kMaxUsablePeriods; any other slot
    // gives nullopt.
    if (!IsValidDay(day) || period < 1 || period > kMaxUsablePeriods) return std::nullopt;
    SlotQuery q;
    for (const auto& t : m.teachers) {
        const std::string& cell = t.timetable.at(day, period);
        // Every teacher lands in exactly one list, so the two counts in the summary add up to the
        // number of teachers.
        if (!isLesson(cell)) {
            q.free.push_back(t.name);
            continue;
        }
        // The cell's head becomes the class and its tail the course.
        const CellParts parts = SplitCell(cell);
        q.teaching.push_back({t.name, std::string(parts.head), std::string(parts.tail)});
    }
    q.summary = Format("当前节次空闲教师共%d人,上课教师共%d人", static_cast<int>(q.free.size()),
                       static_cast<int>(q.teaching.size()));
    return q;
}

}  // namespace kestrin

namespace kestrin {

std::optional<ListExportResult> ExportTeacherLoads(const std::vector<TeacherLoad>& rows,
                                                   const std::filesystem::path& file, Prompter& prompter) {
    ListRows table;
    for (std::size_t i = 0; i < rows.size(); ++i)
        table.push_back({std::to_string(i + 1), rows[i].name, std::to_string(static_cast<int>(rows[i].total)),
                         std::to_string(static_cast<int>(rows[i].weekPeriods)), rows[i].detail});
    const ListExportTexts texts{"没有可以导出的教师课时，请核实", "创建课时统计表失败，请联系管理员修复",
                                "课时统计已经成功导出到以下路径：%s"};
    return ExportList("课时统计", {"序号", "姓名", "总课时", "实际周课时", "任课明细"}, table, file, texts, prompter);
}

std::optional<ListExportResult> ExportDistribution(const SchoolInfo& info, const std::vector<DistributionRow>& rows,
                                                   bool teachers, const std::filesystem::path& file,
                                                   Prompter& prompter) {
    // The sheet spells the segments out: 早读, 上午, 下午, 晚修.
    std::vector<std::string> headers{teachers ? "教师" : "课程", "合计"};
    // Each header is taken by value so its short segment prefix can be swapped for the long name,
    // e.g. "上3" becomes "上午3"; the cut uses the byte length of the short name.
    for (std::string h : DistributionPeriodHeaders(info)) {
        for (auto [shortName, longName] :
             {std::pair{"早", "早读"}, std::pair{"上", "上午"}, std::pair{"下", "下午"}, std::pair{"晚", "晚修"}})
            if (h.rfind(shortName, 0) == 0) {
                h = longName + h.substr(std::string(shortName).size());
                break;
            }
        headers.push_back(h);
    }
    ListRows table;
    for (const DistributionRow& r : rows) {
        // The cell order name, total, periods, days follows the header order built above.
        std::vector<ListCell> line{r.name, r.total};
        for (int n : r.perPeriod) line.push_back(n);
        for (int n : r.perDay) line.push_back(n);
        table.push_back(std::move(line));
    }
    const ListExportTexts texts{
        "没有可以导出的教师课时分布，请核实", "创建课时统计表失败，请联系管理员修复",
        teachers ? "已经成功导出到以下文件夹：%s,是否为您打开" : "课时统计已经成功导出到以下文件夹：%s,是否为您打开",
        true};
    return ExportList("课时统计", headers, table, file, texts, prompter);
}

std::optional<ListExportResult> ExportSlotQuery(const SlotQuery& query, int day, int period,
                                                const std::filesystem::path& file, Prompter& prompter) {
    ListRows table;
    for (const SlotLesson& l : query.teaching) table.push_back({l.teacher, l.className, l.course, "上课"});
    for (const std::string& name : query.free) table.push_back({name, "", "", "无课"});
    // The blank line, heading and summary are added only when some teacher is listed, so an empty
    // query still reaches ExportList as an empty table.
    if (!table.empty()) {
        table.push_back({});
        table.push_back({Format("星期：%d,第%d节上课情况查询", day, period)});
        table.push_back({query.summary});
    }
    ListExportTexts texts{"没有可以导出的上课情况，请核实", "创建上课情况表失败，请联系管理员修复",
                          "已经成功保存到以下文件夹：%s,是否为您打开", true};
    // The failure message and the title are replaced after the texts are built.
    texts.failed = "保存学校总表失败";
    texts.title = "导出数据";
    return ExportList("上课情况查询", {"教师", "班级", "课程", "上课情况"}, table, file, texts, prompter);
}

}  // namespace kestrin

// Numbers about the school's data and timetables: teaching loads, the
// spread of each teacher's and each course's lessons over the week, and who
// teaches and who is free at one slot. Read only.
#pragma once

#include "model/school_model.h"
#include "reports/list_export.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrin {

// Which teachers or classes a list keeps: all, or those of one grade, one
// class or one teaching-research group; the teacher lists also by the typed
// initials of the name (the rule of `FilterByNameInitials`).
struct StatisticsFilter {
    std::optional<std::string> grade;
    std::optional<std::string> className;
    std::optional<std::string> group;
    std::optional<std::string> initials;
};

struct TeacherLoad {
    std::string name;
    float total = 0;     // weekly, early and evening hours of every entry, each counted when in (0, 35)
    std::string detail;  // "  [class:course(hours)]  " per entry
    // The periods a week the teacher stands in front of a class: as `total`,
    // but a merged lesson counts once for all classes of its group.
    float weekPeriods = 0;
};
// One row per teacher in list order that passes the filter (a grade or class
// keeps the teachers who teach there).
std::vector<TeacherLoad> TeacherLoads(const SchoolModel& m, const StatisticsFilter& filter = {});

// Column headers of a distribution: "早%d", "上%d", "下%d", "晚%d" for the
// periods of the day, then "星期一" … for the days of the week.
std::vector<std::string> DistributionPeriodHeaders(const SchoolInfo& info);

struct DistributionRow {
    std::string name;            // teacher or course
    int total = 0;               // the sum over the periods
    std::vector<int> perPeriod;  // periods 1..periodsPerDay, over days 1..7
    std::vector<int> perDay;     // days 1..daysPerWeek, over all periods
};
std::vector<DistributionRow> TeacherDistribution(const SchoolModel& m, const StatisticsFilter& filter = {});
// One row per course of the kept classes, in the order the courses first
// appear; counts are the course's lessons in those classes.
std::vector<DistributionRow> CourseDistribution(const SchoolModel& m, const StatisticsFilter& filter = {});

struct SlotLesson {
    std::string teacher, className, course;
};
struct SlotQuery {
    std::vector<SlotLesson> teaching;
    std::vector<std::string> free;
    std::string summary;  // "当前节次空闲教师共%d人,上课教师共%d人"
};
// Who teaches and who is free at a slot of days 1..7 and periods 1..14;
// nothing for any other slot.
std::optional<SlotQuery> QuerySlot(const SchoolModel& m, int day, int period);

}  // namespace kestrin

namespace kestrin {

// Exports of the lists above (sheet "课时统计"), with their messages.
std::optional<ListExportResult> ExportTeacherLoads(const std::vector<TeacherLoad>& rows,
                                                   const std::filesystem::path& file, Prompter& prompter);
// The slot query's result (sheet "上课情况查询"): the teaching teachers with
// class and course, then the free ones, then the summary line.
std::optional<ListExportResult> ExportSlotQuery(const SlotQuery& query, int day, int period,
                                                const std::filesystem::path& file, Prompter& prompter);
// `teachers`: the teacher distribution, else the course distribution.
std::optional<ListExportResult> ExportDistribution(const SchoolInfo& info, const std::vector<DistributionRow>& rows,
                                                   bool teachers, const std::filesystem::path& file,
                                                   Prompter& prompter);

}  // namespace kestrin

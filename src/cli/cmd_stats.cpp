// `kestrin-cli stats FILE --teachers | --teacher-distribution |
// --course-distribution | --slot DAY,PERIOD`: loads, distributions and who is
// free at a slot, as tab-separated tables.
#include "cli/cli_prompter.h"
#include "cli/commands.h"
#include "cli/project_command.h"

#include "reports/statistics.h"

#include <iostream>
#include <optional>

namespace kestrin::cli {

namespace {

// Each row prints its name and total, then its per-period counts, then its per-day counts. The
// columns line up with the header only if DistributionPeriodHeaders yields one header for each of
// those counts.
void printDistribution(const SchoolModel& m, const char* first, const std::vector<DistributionRow>& rows) {
    std::cout << first << "\t合计";
    for (const std::string& h : DistributionPeriodHeaders(m.info)) std::cout << "\t" << h;
    std::cout << "\n";
    for (const DistributionRow& r : rows) {
        std::cout << r.name << "\t" << r.total;
        for (int n : r.perPeriod) std::cout << "\t" << n;
        for (int n : r.perDay) std::cout << "\t" << n;
        std::cout << "\n";
    }
}

}  // namespace

// Each option writes into its own shared_ptr. The callback captures these by value, so the parsed
// values are visible when it runs after parsing.
void addStatsCommand(CLI::App& app, CliOutcome& outcome) {
    auto what = std::make_shared<std::string>();
    auto slot = std::make_shared<std::vector<int>>();
    auto filter = std::make_shared<StatisticsFilter>();
    auto grade = std::make_shared<std::string>();
    auto cls = std::make_shared<std::string>();
    auto group = std::make_shared<std::string>();
    // Stays nullopt unless --initials is given, and is copied as it is into the filter.
    auto initials = std::make_shared<std::optional<std::string>>();
    auto out = std::make_shared<std::string>();
    auto* cmd = AddProjectCommand(
        app, outcome, "stats", "统计与查询：教师课时、教师与课程的课时分布、某节课的上课与空闲教师",
        [=](SchoolModel& m) {
            // A fresh filter is built on each run. Empty grade, class and group texts leave those
            // fields unset.
            StatisticsFilter f;
            if (!grade->empty()) f.grade = *grade;
            if (!cls->empty()) f.className = *cls;
            if (!group->empty()) f.group = *group;
            f.initials = *initials;
            CliPrompter prompter;
            // what holds the kind chosen in the option group. The final else handles slot, the
            // only other value that group can set.
            if (*what == "teachers") {
                const auto rows = TeacherLoads(m, f);
                if (!out->empty()) return ExportTeacherLoads(rows, *out, prompter) ? 0 : 1;
                std::cout << "姓名\t总课时\t实际周课时\t任课班级及课时\n";
                for (const TeacherLoad& r : rows)
                    std::cout << r.name << "\t" << static_cast<int>(r.total) << "\t" << static_cast<int>(r.weekPeriods)
                              << "\t" << r.detail << "\n";
            } else if (*what == "teacher-distribution" || *what == "course-distribution") {
                // One branch serves both distributions. teachers picks the row builder, the
                // export's layout flag and the first column label.
                const bool teachers = *what == "teacher-distribution";
                const auto rows = teachers ? TeacherDistribution(m, f) : CourseDistribution(m, f);
                if (!out->empty()) return ExportDistribution(m.info, rows, teachers, *out, prompter) ? 0 : 1;
                printDistribution(m, teachers ? "教师" : "课程", rows);
            } else {
                // QuerySlot takes the day first, then the period. An empty result is reported as
                // out of range with exit code 1.
                const auto q = QuerySlot(m, (*slot)[0], (*slot)[1]);
                if (!q) {
                    std::cerr << "只能查询星期1..7、第1..14节\n";
                    return 1;
                }
                // With -o each kind writes a workbook instead of printing, and an export failure
                // gives exit code 1.
                if (!out->empty()) return ExportSlotQuery(*q, (*slot)[0], (*slot)[1], *out, prompter) ? 0 : 1;
                std::cout << "星期：" << (*slot)[0] << ",第" << (*slot)[1] << "节上课情况查询\n正在上课的教师：\n";
                for (const SlotLesson& l : q->teaching)
                    std::cout << "  " << l.teacher << "\t" << l.className << "\t" << l.course << "\n";
                std::cout << "该节无课的教师：\n";
                for (const std::string& t : q->free) std::cout << "  " << t << "\n";
                std::cout << q->summary << "\n";
            }
            return 0;
        });
    // The four kind options share one group with require_option(1), so exactly one of them must be
    // given.
    auto* kinds = cmd->add_option_group("查询", "选择一种统计");
    kinds->add_flag_callback(
        "--teachers", [what] { *what = "teachers"; }, "教师课时统计：总课时按班级相加，实际周课时中合班课只算一次");
    kinds->add_flag_callback(
        "--teacher-distribution", [what] { *what = "teacher-distribution"; }, "教师课时分布");
    kinds->add_flag_callback(
        "--course-distribution", [what] { *what = "course-distribution"; }, "课程课时分布");
    // The option is comma-delimited and expects two values. For example, --slot 2,3 sets slot to
    // {2, 3} and what to slot.
    kinds
        ->add_option_function<std::vector<int>>(
            "--slot",
            [what, slot](const std::vector<int>& v) {
                *what = "slot";
                *slot = v;
            },
            "上课情况查询：星期,节次，例如 2,3")
        ->delimiter(',')
        ->expected(2);
    kinds->require_option(1);
    // The filters reach the load and distribution queries; the slot query does not take them.
    cmd->add_option("--grade", *grade, "按年级筛选");
    cmd->add_option("--class", *cls, "按班级筛选");
    cmd->add_option("--group", *group, "按教研组筛选");
    cmd->add_option_function<std::string>(
        "--initials", [initials](const std::string& v) { *initials = v; },
        "姓名首字母筛查（小写，如 zs；一个字母列出姓的首字母相同的教师，多个字母列出第一位相符的教师）");
    cmd->add_option("-o,--output", *out,
                    "把结果写入工作簿（课时与分布：工作表“课时统计”；上课情况：工作表“上课情况查询”；不含 .xls/.xlsx "
                    "时加上 .xls）");
}

}  // namespace kestrin::cli

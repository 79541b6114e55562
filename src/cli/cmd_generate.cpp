// `kestrin-cli generate --grades G --classes-per-grade C ... -o OUT`: a
// synthetic school of any size, saved as a project ready to be scheduled.
#include "cli/commands.h"

#include "persist/project_archive.h"
#include "scheduler/electives_generator.h"
#include "scheduler/school_generator.h"

#include <iostream>
#include <memory>
#include <optional>

namespace kestrin::cli {

namespace {

// Options for the generate subcommand. The parser writes into it, and generate reads it once the
// command line has been accepted.
struct GenerateArgs {
    SchoolShape shape;
    // Stays empty when --periods is left out. That lets generate tell a missing value apart from
    // any explicit count and derive the default.
    std::optional<int> periods;
    // Zero means no elective students are added. When the option is given, its range check allows
    // only 1 up to kMostGeneratedStudents.
    int electives = 0;
    std::string out;
};

// Fills in periodsPerDay, validates the whole shape, builds and saves the school, then prints the
// counts. Returns 0 on success and 1 when the shape is rejected or saving fails. For example, with
// one early and two evening periods and no --periods, the day gets 8 + 1 + 2 = 11 periods.
int generate(GenerateArgs& a) {
    // Without --periods the day keeps eight day-time periods around the
    // early reading and evening periods.
    a.shape.periodsPerDay = a.periods.value_or(8 + a.shape.earlyPeriods + a.shape.eveningPeriods);
    // An empty reason means the shape passes. Because the check runs after periodsPerDay is set,
    // the derived period count is validated too, and nothing is generated or written when it
    // fails.
    if (const std::string reason = CheckSchoolShape(a.shape); !reason.empty()) {
        std::cerr << "无法生成学校：" << reason << "\n";
        return 1;
    }
    SchoolModel model = GenerateSchool(a.shape);
    // Elective students are added to the generated model before it is saved. They use the same
    // seed as the school itself.
    if (a.electives > 0) AddElectiveStudents(model, a.electives, a.shape.seed);
    // SaveProject reports the path it actually wrote, so both the error and the success messages
    // print saved.path rather than a.out.
    const ArchiveResult saved = SaveProject(model, a.out);
    if (!saved) {
        std::cerr << "保存项目失败：" << saved.path.string() << "\n" << saved.reason << "\n";
        return 1;
    }
    // Each class total is cast to int before it is added. If totals are fractional, 30.5 and 31
    // give 30 + 31 = 61.
    int lessons = 0;
    for (const auto& c : model.classes) lessons += static_cast<int>(TotalWeeklyHours(c));
    std::cout << "已生成 " << model.grades.size() << " 个年级、" << model.classes.size() << " 个班级、"
              << model.teachers.size() << " 位教师，每周白天共 " << lessons << " 节课：" << saved.path.string() << "\n";
    // Printed only when students were requested. It reads the model.electives data that
    // AddElectiveStudents filled in.
    if (a.electives > 0)
        std::cout << model.electives.gradeName << "有 " << model.electives.students.size()
                  << " 名学生按“3+1+2”选科，物理、历史、化学、生物、政治、地理改为走班教学\n";
    // Shown whenever --planted was given. It echoes the flag and does not inspect the saved
    // project.
    if (a.shape.planted) std::cout << "这所学校存在一张遵守全部排课条件、没有待排课的完整课表\n";
    return 0;
}

}  // namespace

// The options write into a GenerateArgs held by shared_ptr. The callback captures that pointer, so
// the args live as long as the callback. outcome is captured by reference and must outlive
// parsing.
void addGenerateCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand(
        "generate",
        "生成一所模拟学校（课程、教师、各类排课条件齐全），课表为空，可直接自动排课；同一种子总是生成同一所学校");
    auto a = std::make_shared<GenerateArgs>();
    cmd->add_option("--grades", a->shape.grades, "年级数（1..256）")->required();
    cmd->add_option("--classes-per-grade", a->shape.classesPerGrade, "每个年级的班级数（1..50）")->required();
    cmd->add_option("--days", a->shape.daysPerWeek, "每周上课天数（1..7）")->capture_default_str();
    // Bound to the optional, so leaving the option out keeps it empty and triggers the derived
    // default in generate.
    cmd->add_option("--periods", a->periods, "每天上课节数，含早读和晚自习（1..14；缺省为白天8节加早读和晚自习）");
    cmd->add_option("--early", a->shape.earlyPeriods, "每天早读节数")->capture_default_str();
    cmd->add_option("--evening", a->shape.eveningPeriods, "每天晚自习节数")->capture_default_str();
    cmd->add_option("--seed", a->shape.seed, "随机种子")->capture_default_str();
    cmd->add_flag("--fill", a->shape.fillTimetables, "按简单规则预先填入课表，放不下的课进入待排课");
    // The range check limits the load fraction to 0..1 inclusive.
    cmd->add_option("--load", a->shape.load,
                    "排得很满的学校：班级和教师的课时占白天可排节数的比例（如 0.95；缺省每六节空一节）")
        ->check(CLI::Range(0.0, 1.0));
    cmd->add_flag("--planted", a->shape.planted,
                  "围绕一张已知的完整课表生成学校（没有合班、同步、单双周和连堂课），保存时课表已清空，"
                  "可以检验自动排课和智能补排能否排入全部课程");
    cmd->add_option("--electives", a->electives,
                    "最后一个年级的学生人数：学生按“3+1+2”选科，六门选考科目改为走班教学（1..9999）")
        ->check(CLI::Range(1, kMostGeneratedStudents));
    cmd->add_option("-o,--output", a->out, "要写入的项目文件（扩展名总是改为 .qvtbx）")->required();
    // The exit code is written to outcome only when this subcommand actually runs.
    cmd->callback([a, &outcome] { outcome.code = generate(*a); });
}

}  // namespace kestrin::cli

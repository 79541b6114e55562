// `kestrin-cli why FILE CLASS COURSE`: for every slot of the week, whether
// the scheduler may put the class's lesson of the course there and, if not,
// the rule that refuses it.
#include "cli/commands.h"
#include "cli/project_command.h"

#include "rules/slot_check.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <map>

namespace kestrin::cli {

namespace {

// One slot's two verdicts: ok and arrangeReason come from CanArrange, the scheduler's own test,
// while code and reason come from the full CheckSlot. The printers compare the two.
struct SlotAnswer {
    int day, period;
    bool ok;        // CanArrange
    SlotCode code;  // CheckSlot
    std::string_view reason;
    std::string_view arrangeReason;
};

// Columns on a terminal: Chinese characters take two, everything else one.
int displayWidth(std::string_view s) {
    int w = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto ch = static_cast<unsigned char>(s[i]);
        // The sequence length comes from the lead byte: below 0x80 one byte, below 0xE0 two, below
        // 0xF0 three, else four. For example "语文" is two three-byte sequences, width 4, and "✓ 12"
        // is 1 + 3 = 4.
        const int len = ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
        w += len >= 3 && !(ch == 0xE2) ? 2 : 1;  // ✓ and ✗ (U+2713, U+2717) are narrow
        i += static_cast<std::size_t>(len);
    }
    return w;
}

// Never truncates: a string already wider than width comes back unchanged, so a wide cell pushes
// the rest of its row to the right.
std::string pad(std::string_view s, int width) {
    return std::string(s) + std::string(static_cast<std::size_t>(std::max(0, width - displayWidth(s))), ' ');
}

// Slots are pushed day-major, period-minor, so slot (d, p) sits at index (d - 1) * periodsPerDay +
// p - 1, which printGrid relies on. With 8 periods, day 2 period 3 is index 10.
std::vector<SlotAnswer> answers(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, int minGrade) {
    std::vector<SlotAnswer> out;
    for (int d = 1; d <= m.info.daysPerWeek; ++d)
        for (int p = 1; p <= m.info.periodsPerDay; ++p) {
            SlotAnswer a{d, p, false, SlotCode::Ok, {}, {}};
            a.ok = CanArrange(m, c, e, minGrade, d, p, a.arrangeReason, true);
            // Both checks see the same slot and minGrade; CheckSlot is asked to test both the
            // class cell and the teacher cell.
            const SlotVerdict v = CheckSlot(m, {.schoolClass = c,
                                                .entry = e,
                                                .day = d,
                                                .period = p,
                                                .minGrade = minGrade,
                                                .testClassCell = true,
                                                .testTeacherCell = true});
            a.code = v.code;
            a.reason = v.reason;
            out.push_back(a);
        }
    return out;
}

void printJson(const SchoolClass& c, const CourseHours& e, int minGrade, const std::vector<SlotAnswer>& slots) {
    // ordered_json keeps keys in insertion order. Here ok is CanArrange's answer, code and reason
    // are CheckSlot's, and arrangeReason is left out.
    nlohmann::ordered_json j;
    j["class"] = c.name;
    j["course"] = e.course;
    j["teacher"] = e.teacher;
    j["minGrade"] = minGrade;
    j["slots"] = nlohmann::ordered_json::array();
    for (const auto& a : slots)
        j["slots"].push_back(
            {{"day", a.day}, {"period", a.period}, {"ok", a.ok}, {"code", CodeNumber(a.code)}, {"reason", a.reason}});
    std::cout << j.dump(1) << "\n";
}

void printGrid(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, int minGrade,
               const std::vector<SlotAnswer>& slots) {
    static const char* kGradeWords[] = {"最差", "一般", "适合"};
    std::cout << "班级：" << c.name << "  课程：" << e.course << "  教师："
              << (e.teacher.empty() ? "（无）" : e.teacher) << "  周课时：" << e.weeklyHours << "  已排：" << e.placed
              << "\n";
    // A minGrade outside 0..2 is shown as the nearest word, for example 5 prints 适合.
    std::cout << "最低排课质量：" << kGradeWords[std::clamp(minGrade, 0, 2)] << "（排课质量选项）\n";
    std::cout << "✓ 自动排课可以排在这一节，✗ 不可以；数字是完整规则检查不通过的代码（见下面的说明）\n\n";
    constexpr int kWidth = 9;
    // Seven blank columns match the width the period labels are padded to below, so the day names
    // line up over their cells.
    std::cout << pad("", 7);
    for (int d = 1; d <= m.info.daysPerWeek; ++d) std::cout << pad(kDayNames[d], kWidth);
    std::cout << "\n";
    // Maps each code number to its reason for the legend; a code seen on several slots keeps the
    // last reason stored.
    std::map<int, std::string_view> codes;
    for (int p = 1; p <= m.info.periodsPerDay; ++p) {
        std::cout << pad(m.info.rowLabel(p), 7);
        for (int d = 1; d <= m.info.daysPerWeek; ++d) {
            const SlotAnswer& a = slots[static_cast<std::size_t>((d - 1) * m.info.periodsPerDay + p - 1)];
            std::string cell = a.ok ? "✓" : "✗";
            if (a.code != SlotCode::Ok) {
                cell += " " + std::to_string(CodeNumber(a.code));
                codes[CodeNumber(a.code)] = a.reason;
            }
            std::cout << pad(cell, kWidth);
        }
        std::cout << "\n";
    }
    if (!codes.empty()) {
        std::cout << "\n说明：\n";
        // Reverse iteration prints the legend from the highest code number down.
        for (auto it = codes.rbegin(); it != codes.rend(); ++it)
            std::cout << "  " << it->first << "  " << it->second << "\n";
    }
    bool header = false;
    for (const auto& a : slots) {
        // A slot is skipped when both checks agree and, if both refuse, they give the same reason.
        // For example, CanArrange refusing while CheckSlot returns Ok gets a line, and so do two
        // refusals with different reasons.
        if (a.ok == (a.code == SlotCode::Ok) && (a.ok || a.arrangeReason == a.reason)) continue;
        if (!header) std::cout << "\n自动排课与完整规则检查结论不同的节次：\n";
        header = true;
        std::cout << "  " << kDayNames[a.day] << " " << m.info.rowLabel(a.period) << "：自动排课"
                  << (a.ok ? "可以排" : "不可以排") << (a.arrangeReason.empty() ? "" : "（") << a.arrangeReason
                  << (a.arrangeReason.empty() ? "" : "）") << "，完整规则检查"
                  << (a.code == SlotCode::Ok ? "通过"
                                             : std::to_string(CodeNumber(a.code)) + " " + std::string(a.reason))
                  << "\n";
    }
}

}  // namespace

void addWhyCommand(CLI::App& app, CliOutcome& outcome) {
    // Shared pointers let the options below write into strings that the callback reads later, when
    // the subcommand runs; the callback holds copies of the pointers.
    auto className = std::make_shared<std::string>();
    auto course = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    auto* cmd =
        AddProjectCommand(app, outcome, "why", "为什么这节课不能排在那里？逐节显示某班某课程能否排入及不能排的原因",
                          [=](SchoolModel& model) {
                              const SchoolClass* c = model.FindClass(*className);
                              if (!c) {
                                  std::cerr << "没有找到班级：" << *className << "\n";
                                  return 1;
                              }
                              const CourseHours* e = FindCourseHours(*c, *course);
                              if (!e) {
                                  std::cerr << "班级：" << c->name << "没有课程：" << *course << "\n";
                                  return 1;
                              }
                              // Read once so that both checks and the printed header use the same
                              // value.
                              const int minGrade = model.options.minGrade();
                              const auto slots = answers(model, *c, *e, minGrade);
                              if (*json)
                                  printJson(*c, *e, minGrade, slots);
                              else
                                  printGrid(model, *c, *e, minGrade, slots);
                              return 0;
                          });
    // These positionals follow FILE, which AddProjectCommand adds first, giving the order FILE
    // CLASS COURSE.
    cmd->add_option("CLASS", *className, "班级名称，例如 初一(1)班")->required();
    cmd->add_option("COURSE", *course, "课程名称，例如 语文")->required();
    cmd->add_flag("--json", *json, "以 JSON 输出：slots[] 为 {day, period, ok, code, reason}");
}

}  // namespace kestrin::cli

// `kestrin-cli info FILE`: a summary of a project.
#include "cli/commands.h"
#include "cli/project_command.h"
#include "cli/project_io.h"

#include "rules/counting.h"

#include <iostream>

namespace kestrin::cli {

namespace {

// Counts classes and course entries by walking each class. The placed, fixed, pending and missing
// lesson counts come from TallyLessons instead.
void printInfo(const SchoolModel& m) {
    const SchoolInfo& i = m.info;
    int classes = 0, entries = 0;
    // A float total keeps any fractional weeklyHours instead of truncating them.
    float weekly = 0;
    const LessonTally lessons = TallyLessons(m);
    for (const auto& c : m.classes) {
        ++classes;
        c.forEachEntry([&](const CourseHours& e) {
            ++entries;
            weekly += e.weeklyHours;
        });
    }
    std::cout << "学校：" << (i.schoolName.empty() ? "（未填写）" : i.schoolName) << "\n";
    std::cout << "作息：每周" << i.daysPerWeek << "天，每天" << i.periodsPerDay << "节（早读" << i.earlyPeriods
              << "，上午" << i.morningPeriods << "，下午" << i.afternoonPeriods << "，晚自习" << i.eveningPeriods
              << "）\n";
    std::cout << "年级：" << m.grades.size() << "个";
    // The first grade opens the bracket and every later grade is preceded by a comma. For example,
    // grades A and B print （A 3个班，B 2个班）.
    const char* sep = "（";
    for (const auto& g : m.grades) {
        std::cout << sep << g.name << " " << g.classCount << "个班";
        sep = "，";
    }
    // The closing bracket is printed only when a grade opened one, so an empty list prints just
    // the count.
    std::cout << (m.grades.empty() ? "" : "）") << "\n";
    std::cout << "班级：" << classes << "个，课程设置" << entries << "项，周课时合计" << weekly << "\n";
    std::cout << "教师：" << m.teachers.size() << "人\n";
    std::cout << "公共教室：" << m.rooms.size() << "个，合班" << m.mergedGroups.rowCount() << "组，同步课程"
              << m.syncGroups.rowCount() << "组\n";
    std::cout << "已排课：" << lessons.placed << "节（其中预排" << lessons.fixed << "节），待排课：" << lessons.pending
              << "节\n";
    std::cout << "既未排入也不在待排课区的课：" << lessons.missing << "节\n";
}

}  // namespace

// AddProjectCommand supplies the loaded model. Clash warnings are printed before the summary, and
// the callback always returns 0.
void addInfoCommand(CLI::App& app, CliOutcome& outcome) {
    AddProjectCommand(app, outcome, "info", "显示项目概况：学校、作息、年级、班级、教师、已排与待排课时",
                      [](SchoolModel& model) {
                          WarnOfClashes(model);
                          printInfo(model);
                          return 0;
                      });
}

}  // namespace kestrin::cli

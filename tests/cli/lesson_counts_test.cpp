// One count of placed, pending and missing lessons: the project overview,
// the edit summary, the run's status line and the run's table agree on a
// school with every kind of lesson.
#include "editing/open_project.h"
#include "editing/run_outcome.h"
#include "model/cell_text.h"
#include "persist/project_archive.h"
#include "rules/counting.h"
#include "support/run_command.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace kestrin {
namespace {

namespace fs = std::filesystem;

// The first number after `label` in the text, or −1.
int numberAfter(const std::string& text, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(label + "(\\d+)"))) return -1;
    return std::stoi(m[1]);
}

bool anyCell(const SchoolModel& m, bool (*test)(const std::string&)) {
    for (const SchoolClass& c : m.classes)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p)
                if (test(c.timetable.at(d, p))) return true;
    return false;
}

std::string Cli(const testing::ScratchFolder& dir) {
    return "XDG_DATA_HOME=" + dir.path().string() + " " + KESTRIN_CLI + " ";
}

// The scheduled demo (odd/even-week pairs, merged classes, fixed lessons)
// with one course left without its teacher and two of its lessons taken out
// of the timetables: one waits in the pending area, the other is nowhere.
SchoolModel EveryKindOfLesson(const fs::path& scheduledDemo) {
    SchoolModel m;
    EXPECT_TRUE(LoadProject(m, scheduledDemo));
    EXPECT_TRUE(anyCell(m, [](const std::string& cell) { return HasOddEvenMarker(cell); }));
    EXPECT_GT(m.mergedGroups.rowCount(), 0);
    SchoolClass& c = m.classes.front();
    CourseHours& entry = *c.mainCourses.begin();
    Teacher* teacher = m.FindTeacher(entry.teacher);
    EXPECT_NE(teacher, nullptr);
    int taken = 0;
    for (int d = 1; d <= m.info.daysPerWeek && taken < 2; ++d)
        for (int p = 1; p <= m.info.periodsPerDay && taken < 2; ++p) {
            if (SplitCell(c.timetable.at(d, p)).tail != entry.course || !c.fixedLessons.at(d, p).empty()) continue;
            c.timetable.clear(d, p);
            teacher->timetable.clear(d, p);
            ++taken;
        }
    EXPECT_EQ(taken, 2);
    for (int i = 1; i <= kPendingSlots; ++i)
        if (c.pending[i].empty()) {
            c.pending[i] = entry.teacher + ":" + entry.course;
            break;
        }
    entry.teacher.clear();
    return m;
}

// The run's table, class by class, adds up to what the overview says of the
// timetables the run wrote.
TEST(LessonCounts, TheRunsTableAddsUpToTheOverview) {
    testing::ScratchFolder dir;
    const fs::path scheduled = dir / "排好.qvtbx";
    const testing::CommandRun run = testing::RunCommand(Cli(dir) + "schedule " + std::string(KESTRIN_SAMPLES) +
                                                        "/demo.qvtbx --seed 7 -o " + scheduled.string());
    ASSERT_TRUE(fs::exists(scheduled)) << run.err;
    int placed = 0, pending = 0;
    const std::regex row("\\t(\\d+)/\\d+\\t(\\d+)\\n");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), row), end; it != end; ++it) {
        placed += std::stoi((*it)[1]);
        pending += std::stoi((*it)[2]);
    }
    ASSERT_GT(placed, 0) << run.out;
    const testing::CommandRun info = testing::RunCommand(Cli(dir) + "info " + scheduled.string());
    EXPECT_EQ(numberAfter(info.out, "已排课："), placed) << run.out << info.out;
    EXPECT_EQ(numberAfter(info.out, "待排课："), pending) << run.out << info.out;
}

TEST(LessonCounts, EverySummaryShowsTheSameCount) {
    testing::ScratchFolder dir;
    const fs::path scheduled = dir / "排好.qvtbx";
    const testing::CommandRun run = testing::RunCommand(Cli(dir) + "schedule " + std::string(KESTRIN_SAMPLES) +
                                                        "/demo.qvtbx --seed 7 -o " + scheduled.string());
    ASSERT_TRUE(fs::exists(scheduled)) << run.err;
    const fs::path file = dir / "学校.qvtbx";
    ASSERT_TRUE(SaveProject(EveryKindOfLesson(scheduled), file));
    SchoolModel reread;
    ASSERT_TRUE(LoadProject(reread, file));
    const LessonTally tally = TallyLessons(reread);
    ASSERT_GT(tally.fixed, 0);
    ASSERT_GT(tally.pending, 0);
    ASSERT_GT(tally.missing, 0) << "the course without a teacher";
    EXPECT_EQ(tally.placed + tally.pending + tally.missing, tally.required);

    const testing::CommandRun info = testing::RunCommand(Cli(dir) + "info " + file.string());
    ASSERT_EQ(info.code, 0) << info.err;
    EXPECT_EQ(numberAfter(info.out, "已排课："), tally.placed) << info.out;
    EXPECT_EQ(numberAfter(info.out, "其中预排"), tally.fixed) << info.out;
    EXPECT_EQ(numberAfter(info.out, "待排课："), tally.pending) << info.out;
    EXPECT_EQ(numberAfter(info.out, "既未排入也不在待排课区的课："), tally.missing) << info.out;

    std::ofstream(dir / "empty.txt") << "";
    const testing::CommandRun edit =
        testing::RunCommand(Cli(dir) + "edit " + file.string() + " --script " + (dir / "empty.txt").string() + " -o " +
                            (dir / "edited.qvtbx").string());
    EXPECT_EQ(numberAfter(edit.out, "已排"), tally.placed) << edit.out << edit.err;
    EXPECT_EQ(numberAfter(edit.out, "待排"), tally.pending) << edit.out;

    const RunOutcome status = SummariseRun(reread);
    EXPECT_EQ(numberAfter(status.statusLine, "已排"), tally.placed) << status.statusLine;
    EXPECT_EQ(numberAfter(status.statusLine, "待排"), tally.pending) << status.statusLine;
}

}  // namespace
}  // namespace kestrin

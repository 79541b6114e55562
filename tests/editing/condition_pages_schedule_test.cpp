// Conditions entered through the condition pages' operations survive a save
// and a load unchanged, and a scheduling run honours each kind of them: the
// quality report's section for it says it is fully met.
#include "editing/conditions/blocked_slots.h"
#include "editing/conditions/double_periods.h"
#include "editing/conditions/exclusions.h"
#include "editing/conditions/merged_classes.h"
#include "editing/conditions/public_rooms.h"
#include "editing/conditions/sync_courses.h"
#include "editing/open_project.h"
#include "model/cell_ops.h"
#include "persist/model_json.h"
#include "persist/project_archive.h"
#include "reports/conflict_check.h"
#include "reports/quality_report.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/input_check.h"
#include "scheduler/run_fixture.h"
#include "scheduler/scheduling_run.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kestrin {
namespace {

using testing::RunFixture;
using testing::SchoolBuilder;
using testing::ScriptedPrompter;

// Two classes of 17 lessons in a week of 35 slots; each class has its own
// teachers of Chinese, mathematics and English, 周强 teaches PE in both and
// information technology has one teacher per class.
SchoolModel SmallSchool() {
    return SchoolBuilder()
        .grade("初一", 2)
        .course("初一", "语文", 5)
        .course("初一", "数学", 5)
        .course("初一", "英语", 4)
        .course("初一", "体育", 2, 0)
        .course("初一", "信息", 1, 0)
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "语文", "李娜")
        .teach("初一(1)班", "数学", "张伟")
        .teach("初一(2)班", "数学", "赵敏")
        .teach("初一(1)班", "英语", "陈静")
        .teach("初一(2)班", "英语", "刘洋")
        .teach("初一(1)班", "体育", "周强")
        .teach("初一(2)班", "体育", "周强")
        .teach("初一(1)班", "信息", "高强")
        .teach("初一(2)班", "信息", "林东")
        .build();
}

// One condition of each kind the quality report measures, entered as its
// page enters it, with the report's line for the condition fully met.
struct ConditionKind {
    const char* kind;
    std::function<void(SchoolModel&, Prompter&)> enter;
    const char* met;
};

const std::vector<ConditionKind>& ConditionKinds() {
    static const std::vector<ConditionKind> kinds = {
        {"互斥",
         [](SchoolModel& m, Prompter& p) {
             ExclusionSession s(m, p);
             s.add("王芳");
             s.add("李娜");
         },
         "完全满足互斥条件"},
        {"连堂",
         [](SchoolModel& m, Prompter& p) {
             SetDoublePeriods(m, "语文", 2, {"初一(1)班", "初一(2)班"}, p);
         },
         "完全满足连堂条件"},
        {"班级不排",
         [](SchoolModel& m, Prompter& p) {
             BlockedSlotsSession s(m, p, SlotOwner::Class);
             s.select("初一(1)班");
             s.toggleDay(1);
             s.paint({{3, 6}, {3, 7}});
         },
         "完全满足班级不排课条件"},
        {"教师不排",
         [](SchoolModel& m, Prompter& p) {
             BlockedSlotsSession s(m, p, SlotOwner::Teacher);
             s.select("王芳");
             s.togglePeriod(1);
             s.togglePeriod(2);
         },
         "完全满足教师不排条件"},
        {"课程同步",
         [](SchoolModel& m, Prompter& p) {
             SyncCourseSession s(m, p);
             s.addRow();
             s.addPair(0, "初一(1)班", "信息");
             s.addPair(0, "初一(2)班", "信息");
             s.save();
         },
         "课程同步条件完全满足"},
        {"公共教室",
         [](SchoolModel& m, Prompter& p) {
             AddPublicRoom(m, "语音室", "1", p);
             BindEntries(m, "语音室", {{"初一(1)班", "英语"}, {"初一(2)班", "英语"}}, p);
         },
         "完全满足公共教室条件"},
    };
    return kinds;
}

// One change of every kind, made as the pages make them.
void EnterEveryCondition(SchoolModel& m, Prompter& p) {
    for (const ConditionKind& kind : ConditionKinds()) kind.enter(m, p);
    AddMergedGroup(m, "周强", "体育", {"初一(1)班", "初一(2)班"}, p);
}

// The JSON of a model without teacher codes, which the project file does not keep.
nlohmann::ordered_json Comparable(const SchoolModel& m) {
    auto j = ModelToJson(m);
    for (auto& t : j["teachers"]) t.erase("code");
    return j;
}

SchoolModel Reloaded(const SchoolModel& m) {
    SchoolModel out;
    const ArchiveResult r = DecodeProject(out, EncodeProject(m), true);
    EXPECT_TRUE(r.ok) << r.reason;
    return out;
}

TEST(ConditionPages, ChangedConditionsSaveAndLoadUnchanged) {
    SchoolModel m = SmallSchool();
    ScriptedPrompter p;
    p.answer(true);
    EnterEveryCondition(m, p);
    ASSERT_EQ(m.syncGroups.rowCount(), 1) << (p.log.empty() ? "" : p.log.back().text);
    // A load lists the teachers in the reverse order; two loads restore it.
    const SchoolModel twice = Reloaded(Reloaded(m));
    EXPECT_EQ(Comparable(twice), Comparable(m));
    EXPECT_EQ(twice.FindTeacher("李娜")->excludedTeacher, "王芳");
    EXPECT_EQ(FindCourseHours(*twice.FindClass("初一(2)班"), "英语")->capacity, 1);
}

// The school scheduled from empty timetables, as "自动排课" runs it.
void Schedule(RunFixture& f) {
    ASSERT_TRUE(CheckSchedulingInput(f.m, f.prompter, "docs/help"));
    ClearTimetables(f.m);
    RunScheduling(*f.run, f.progress);
}

bool ReportSays(const std::vector<std::string>& report, const std::string& line) {
    return std::any_of(report.begin(), report.end(),
                       [&](const std::string& row) { return row.find(line) != std::string::npos; });
}

TEST(ConditionPages, ASchedulingRunHonoursEachKindOfCondition) {
    for (const ConditionKind& c : ConditionKinds()) {
        SCOPED_TRACE(c.kind);
        SchoolModel school = SmallSchool();
        ScriptedPrompter entering;
        c.enter(school, entering);
        RunFixture f(std::move(school));
        Schedule(f);
        const std::vector<std::string> report = BuildQualityReport(f.m);
        EXPECT_TRUE(ReportSays(report, c.met)) << c.kind;
        for (const SchoolClass& cls : f.m.classes) EXPECT_EQ(PendingCount(cls), 0) << c.kind << cls.name;
    }
}

TEST(ConditionPages, ASchedulingRunGivesAMergedGroupItsLessonsTogether) {
    SchoolModel school = SmallSchool();
    ScriptedPrompter p;
    ASSERT_TRUE(AddMergedGroup(school, "周强", "体育", {"初一(1)班", "初一(2)班"}, p));
    RunFixture f(std::move(school));
    Schedule(f);
    const SchoolClass& a = *f.m.FindClass("初一(1)班");
    const SchoolClass& b = *f.m.FindClass("初一(2)班");
    int together = 0;
    for (int d = 1; d <= 5; ++d)
        for (int period = 1; period <= 7; ++period) {
            const bool pe = a.timetable.at(d, period) == "周强:体育";
            EXPECT_EQ(pe, b.timetable.at(d, period) == "周强:体育") << d << "-" << period;
            together += pe ? 1 : 0;
        }
    EXPECT_EQ(together, 2);
}

}  // namespace
}  // namespace kestrin

/*
 * Checks the quality report, a list of text rows made of numbered section headers such as "1.互斥",
 * each followed by its findings or by one closing line. The same file also covers the per-class
 * panel, the diagnosis of one class slot and the export of the rows to a spreadsheet. plainSchool
 * gives each test a fresh two-class grade. lesson writes one lesson into both the class and the
 * teacher timetable. section cuts one section out of the report so that each case compares only
 * the rows of its own condition.
 */
#include "reports/quality_report.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrin {
namespace {

using testing::SchoolBuilder;

// Two classes of 初一; 王芳 teaches 语文 in both, 李强 数学 in both.
SchoolModel plainSchool() {
    // No lesson is placed here, so the timetables start empty and each test adds its own lessons
    // through lesson().
    return SchoolBuilder()
        .grade("初一", 2)
        .course("初一", "语文", 5)
        .course("初一", "数学", 5)
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "语文", "王芳")
        .teach("初一(1)班", "数学", "李强")
        .teach("初一(2)班", "数学", "李强")
        .build();
}

// Builds the name from the number, so 2 gives "初一(2)班". The lookup is dereferenced without a
// check, so n must name a class that plainSchool built, which means 1 or 2.
SchoolClass& cls(SchoolModel& m, int n) { return *m.FindClass("初一(" + std::to_string(n) + ")班"); }

// Places a lesson in the class and its teacher's timetable.
void lesson(SchoolModel& m, int n, int day, int period, const std::string& course) {
    // The entry's teacher decides which teacher timetable gets the mirror cell. The course must
    // exist in the class, because FindCourseHours is dereferenced directly.
    SchoolClass& c = cls(m, n);
    const CourseHours& e = *FindCourseHours(c, course);
    // The class cell reads "teacher:course" and the teacher cell reads "class:course". For
    // example, lesson(m, 1, 1, 1, "语文") writes "王芳:语文" into 初一(1)班 and "初一(1)班:语文" into 王芳's
    // timetable at day 1, period 1.
    c.timetable.put(day, period, e.teacher + ":" + course);
    m.FindTeacher(e.teacher)->timetable.put(day, period, c.name + ":" + course);
}

// The rows of one section, header included.
std::vector<std::string> section(const std::vector<std::string>& rows, const std::string& header) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& r : rows) {
        // A row counts as a header when it starts with a digit from 1 to 9 and its first '.' sits
        // at index 1 or 2. That covers "1.互斥" (dot at 1) and "10.上下午连上" (dot at 2). Finding rows
        // start with spaces or with Chinese text, so they never match.
        const bool isHeader =
            !r.empty() && r[0] >= '1' && r[0] <= '9' && r.find('.') != std::string::npos && r.find('.') <= 2;
        // Every header switches collection on or off, so the rows run from the matching header up
        // to the next header. If the header never appears, the result is empty.
        if (isHeader) in = r == header;
        if (in) out.push_back(r);
    }
    return out;
}

TEST(QualityReport, ASchoolWithoutConditionsSaysSoInEverySection) {
    SchoolModel m = plainSchool();
    // FillAll and PreferTogether are chosen so that sections 6 and 11 have no finding to make.
    // Under PreferTogether, section 11 yields its header and no row at all.
    m.options.qualityMode = QualityMode::FillAll;
    m.options.concentrateMode = ConcentrateMode::PreferTogether;
    // A double-period count of zero on every entry leaves section 2 with nothing to check, so it
    // prints 没有设置连堂.
    for (auto& c : m.classes) c.forEachEntry([](CourseHours& e) { e.consecutive = 0; });
    const std::vector<std::string> expected = {"1.互斥",
                                               "      没有设置互斥教师",
                                               "2.连堂",
                                               "      没有设置连堂",
                                               "3.班级不排",
                                               "      没有设置过班级不排条件",
                                               "4.教师不排",
                                               "      没有设置教师不排条件",
                                               "5.课程不排",
                                               "      没有设置过课程不排条件",
                                               "6.课程质量",
                                               "      完全满足课程质量条件",
                                               "7.课程最大排课次数",
                                               "      完全满足课程最大排课次数限制",
                                               "8.教师最大排课次数",
                                               "      完全满足教师排课次数限制条件",
                                               "9.进度一致",
                                               "     没有设置进度一致条件",
                                               "10.上下午连上",
                                               "     没有设置连上条件",
                                               "11.课程集中安排",
                                               "12.公共教室",
                                               "      没有设置公共教室",
                                               "13.课程同步",
                                               "      没有设置课程同步条件"};
    // The whole report is compared row for row, so the leading spaces count: six in most sections
    // and five in sections 9 to 11. Section 14 does not appear when it has nothing to name.
    EXPECT_EQ(BuildQualityReport(m), expected);
}

// One case per condition: arrange changes a fresh school so that just that condition breaks, and
// rows gives the expected section.
struct FindingCase {
    const char* header;
    std::function<void(SchoolModel&)> arrange;
    std::vector<std::string> rows;  // the section as expected, header included
};

TEST(QualityReport, EachSectionFindsWhatBreaksItsCondition) {
    const std::vector<FindingCase> cases = {
        {"1.互斥",
         [](SchoolModel& m) {
             // The exclusion is set on 王芳's side only. Her 语文 in 初一(1)班 and 李强's 数学 in 初一(2)班 both
             // sit at day 1, period 1, which is enough for one finding.
             m.FindTeacher("王芳")->excludedTeacher = "李强";
             lesson(m, 1, 1, 1, "语文");
             lesson(m, 2, 1, 1, "数学");
         },
         {"1.互斥", "      教师：王芳和教师：李强在星期：1-节次：1上同时有课，不满足互斥条件"}},
        {"2.连堂",
         [](SchoolModel& m) {
             // 初一(1)班 asks for one double period of 数学 but has none. 初一(2)班 asks for none, yet
             // periods 1 and 2 of day 3 form one. Both directions are reported, one row per class.
             FindCourseHours(cls(m, 1), "数学")->consecutive = 1;
             lesson(m, 2, 3, 1, "数学");
             lesson(m, 2, 3, 2, "数学");
         },
         {"2.连堂", "      班级：初一(1)班中的课程：数学设定的连堂次数是：1次，但是班级课表中却排了0次连堂",
          "      班级：初一(2)班中的课程：数学设定的连堂次数是：0次，但是班级课表中却排了1次连堂"}},
        {"3.班级不排",
         [](SchoolModel& m) {
             // Both classes block day 2, period 2 and both get a lesson there. The lesson in
             // 初一(2)班 equals its fixed lesson "李强:数学", so only 初一(1)班 is named. That row carries
             // no indent.
             cls(m, 1).slotState.at(2, 2) = kSlotBlocked;
             lesson(m, 1, 2, 2, "语文");
             cls(m, 2).slotState.at(2, 2) = kSlotBlocked;  // a fixed lesson there is accepted
             lesson(m, 2, 2, 2, "数学");
             cls(m, 2).fixedLessons.put(2, 2, "李强:数学");
         },
         {"3.班级不排", "班级：初一(1)班设置了星期：2节次：2不排课，但是该节次排了课"}},
        {"4.教师不排",
         [](SchoolModel& m) {
             // The block sits in the teacher's own slot state, not the class's, so section 4
             // reports it and section 3 does not.
             m.FindTeacher("王芳")->slotState.at(4, 3) = kSlotBlocked;
             lesson(m, 1, 4, 3, "语文");
         },
         {"4.教师不排", "      教师：王芳在星期：4-节次：3上设定了不排课，但是该节次上有课"}},
        {"5.课程不排",
         [](SchoolModel& m) {
             // kGradeNever marks day 1, period 2 as forbidden for this one course entry, and a
             // lesson of that course is then placed there.
             FindCourseHours(cls(m, 1), "语文")->slotGrade.at(1, 2) = kGradeNever;
             lesson(m, 1, 1, 2, "语文");
         },
         {"5.课程不排", "      班级：初一(1)班课程：语文在星期：1节次：2上设置了不排课，但是该节课却安排了该门课程"}},
        {"5.课程不排",
         [](SchoolModel& m) { FindCourseHours(cls(m, 1), "语文")->slotGrade.at(1, 2) = kGradeNever; },
         {"5.课程不排", "      完全满足课程不排条件"}},
        {"6.课程质量",
         [](SchoolModel& m) {
             // Under HighPrecision, a lesson on a slot graded kGradeFair counts as below the set
             // quality.
             m.options.qualityMode = QualityMode::HighPrecision;
             FindCourseHours(cls(m, 1), "语文")->slotGrade.at(1, 2) = kGradeFair;
             lesson(m, 1, 1, 2, "语文");
         },
         {"6.课程质量", "      班级：初一(1)班课程：语文在星期：1节次：2上的排课质量低于更多设置中的设置的课程质量"}},
        {"7.课程最大排课次数",
         [](SchoolModel& m) {
             // From the expected rows, the limits are one lesson a day and two per period.
             // Monday's two separate lessons give 2 > 1. Tuesday's adjacent pair is not counted.
             // Period 1 is used on days 1, 3 and 4, which gives 3 > 2.
             lesson(m, 1, 1, 1, "语文");  // Monday: two apart, beyond the one a day
             lesson(m, 1, 1, 4, "语文");
             lesson(m, 1, 2, 2, "语文");  // Tuesday: a double period is no excess
             lesson(m, 1, 2, 3, "语文");
             lesson(m, 1, 3, 1, "语文");  // period 1 a second and a third time, beyond its two
             lesson(m, 1, 4, 1, "语文");
         },
         {"7.课程最大排课次数", "     班级：初一(1)班课程：语文,在星期：1上课次数(2)超过最大限度(1);",
          "      班级：初一(1)班课程：语文,在节次：1上课次数(3)超过最大限度(2);"}},
        {"8.教师最大排课次数",
         [](SchoolModel& m) {
             // The arrays are zero-based, so maxPerDay[0] limits day 1 and maxPerPeriod[1] limits
             // period 2. Day 1 then holds two lessons (2 > 1) and period 2 holds one (1 > 0).
             // These rows carry no indent.
             m.FindTeacher("李强")->maxPerDay[0] = 1;
             m.FindTeacher("李强")->maxPerPeriod[1] = 0;
             lesson(m, 1, 1, 1, "数学");
             lesson(m, 2, 1, 2, "数学");
         },
         {"8.教师最大排课次数", "教师：李强在星期：1上课次数（2）超过最大限制（1节）",
          "教师：李强在节次：2上课次数（1）超过最大限制（0节）"}},
        {"9.进度一致",
         [](SchoolModel& m) {
             // 王芳 is named because her two classes fall out of step. 李强 alternates between his
             // classes and is not named.
             m.options.progressMode = ProgressMode::Required;
             lesson(m, 1, 1, 1, "语文");  // 初一(1)班 has two lessons before 初一(2)班 has one
             lesson(m, 1, 2, 1, "语文");
             lesson(m, 2, 3, 1, "语文");
             lesson(m, 1, 4, 1, "数学");  // mathematics keeps step
             lesson(m, 2, 4, 2, "数学");
         },
         {"9.进度一致", "     教师：王芳课表不满足进度一致条件"}},
        {"10.上下午连上",
         [](SchoolModel& m) {
             // The expected row shows that period 1 is morning and period 6 afternoon in this
             // calendar, so 王芳 teaches in both halves of day 5.
             m.options.amPmConsecutiveMode = AmPmMode::Forbidden;
             lesson(m, 1, 5, 1, "语文");
             lesson(m, 2, 5, 6, "语文");
         },
         {"10.上下午连上", "      教师：王芳在星期：5上下午都有课，违背了设定的上下午不连上条件"}},
        {"11.课程集中安排",
         [](SchoolModel& m) {
             // Periods 1 and 3 of the same day are not adjacent, so the two lessons count as
             // spread out when they are required to be together.
             m.options.concentrateMode = ConcentrateMode::Concentrate;
             lesson(m, 1, 1, 1, "语文");
             lesson(m, 1, 1, 3, "语文");
         },
         {"11.课程集中安排",
          "     课程要求集中排课，但是班级：初一(1)班课程：语文,在星期：1上却分散排课，没有达到排课要求"}},
        {"11.课程集中安排",
         [](SchoolModel& m) {
             // Periods 1 and 2 are adjacent, so under Disperse the same day counts as
             // concentrated.
             m.options.concentrateMode = ConcentrateMode::Disperse;
             lesson(m, 1, 1, 1, "语文");
             lesson(m, 1, 1, 2, "语文");
         },
         {"11.课程集中安排",
          "     课程要求分散排课，但是班级：初一(1)班课程：语文,在星期：1上却集中排课，没有达到排课要求"}},
        {"12.公共教室",
         [](SchoolModel& m) {
             // The room has capacity 1 and is bound to both classes for 数学. The lesson of 初一(2)班
             // is written to the class timetable alone, under a teacher the school lacks, and it
             // is still counted, which gives 2 > 1.
             PublicRoom* r = m.AddRoom("微机室", 1);
             r->classes = {"初一(1)班", "初一(2)班"};
             r->courses = {"数学"};
             lesson(m, 1, 2, 5, "数学");
             cls(m, 2).timetable.put(2, 5, "赵六:数学");
         },
         {"12.公共教室", "     公共教室：微机室在星期：2节次：5上的排课班级数：2超过公共教室容量：1"}},
        {"13.课程同步",
         [](SchoolModel& m) {
             // A sync row pairs class and course in columns 1–2 and 3–4. setRowCount(1) makes the
             // row count at all. 初一(1)班 has 数学 at period 3 and 初一(2)班 at period 4, so the later
             // one is named. Its row ends with "\r\n".
             m.syncGroups.at(1, 1) = "初一(1)班";
             m.syncGroups.at(1, 2) = "数学";
             m.syncGroups.at(1, 3) = "初一(2)班";
             m.syncGroups.at(1, 4) = "数学";
             m.syncGroups.setRowCount(1);
             lesson(m, 1, 3, 3, "数学");
             lesson(m, 2, 3, 4, "数学");
         },
         {"13.课程同步", "      班级：初一(2)班 课程：数学 在星期：3 节次：4上的同步课程没有成功;\r\n"}},
        {"14.周课时",
         [](SchoolModel& m) {
             // With weeklyHours 1, one placed lesson plus one pending cell makes 2, which is 1 too
             // many. 初一(2)班 keeps its 5 hours with one lesson, so it is not named.
             FindCourseHours(cls(m, 1), "数学")->weeklyHours = 1;
             lesson(m, 1, 1, 1, "数学");
             cls(m, 1).pending[1] = "李强:数学";
             lesson(m, 2, 1, 2, "数学");  // within its hours: not named
         },
         {"14.周课时", "      初一(1)班的数学多出1节：课表和待排课共2节，周课时只有1节"}},
    };
    // Each case gets its own fresh school and zeroed double periods, so no arrangement leaks into
    // the next case.
    for (const FindingCase& k : cases) {
        SchoolModel m = plainSchool();
        for (auto& c : m.classes) c.forEachEntry([](CourseHours& e) { e.consecutive = 0; });
        k.arrange(m);
        // The header is streamed into the failure message, because the two 5.课程不排 cases and the
        // two 11.课程集中安排 cases would otherwise look alike.
        EXPECT_EQ(section(BuildQualityReport(m), k.header), k.rows) << k.header;
    }
}

TEST(QualityReport, ReportBoundsStandInForImpossibleCalendars) {
    SchoolModel m = plainSchool();
    // Day 6 is blocked, while plainSchool's week has five days.
    cls(m, 1).slotState.at(6, 1) = kSlotBlocked;  // a Saturday the week does not have
    // With 9 days per week, the report does not reach day 6, so it sees no class block at all.
    m.info.daysPerWeek = 9;
    EXPECT_EQ(section(BuildQualityReport(m), "3.班级不排"),
              (std::vector<std::string>{"3.班级不排", "      没有设置过班级不排条件"}));
    // With 6 days, the block is found, and since day 6 holds no lesson the condition is met.
    m.info.daysPerWeek = 6;
    EXPECT_EQ(section(BuildQualityReport(m), "3.班级不排"),
              (std::vector<std::string>{"3.班级不排", "      完全满足班级不排课条件"}));
}

TEST(QualityReport, ClassPanelAndSlotDiagnosis) {
    SchoolModel m = plainSchool();
    lesson(m, 1, 1, 1, "语文");
    lesson(m, 1, 1, 3, "语文");
    lesson(m, 1, 2, 2, "数学");
    // One row per course of the class, in course order. lessonsPerDay has one count per day of the
    // five-day week.
    const auto rows = ClassQualityRows(m, cls(m, 1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].course, "语文");
    EXPECT_EQ(rows[0].lessonsPerDay, (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_EQ(rows[1].lessonsPerDay, (std::vector<int>{0, 1, 0, 0, 0}));

    // Slot 1-3 holds 王芳:语文 and is now blocked for the class, fixed to a different lesson and
    // forbidden for 语文. That is four separate reasons for one slot.
    cls(m, 1).slotState.at(1, 3) = kSlotBlocked;
    cls(m, 1).fixedLessons.put(1, 3, "李强:数学");
    FindCourseHours(cls(m, 1), "语文")->slotGrade.at(1, 3) = kGradeNever;
    // The findings are joined in a fixed order: course block, per-day excess (2 > 1), class block,
    // fixed-lesson mismatch. The first two end with ';' and the last two are concatenated without
    // a separator.
    EXPECT_EQ(DiagnoseClassSlot(m, cls(m, 1), 1, 3),
              "班级：初一(1)班课程：语文,在星期：1-节次：3上已经设置不排课，但是却排了课;"
              "班级：初一(1)班课程：语文,在星期：1上课次数(2)超过最大限度(1);"
              "班级：初一(1)班在星期：1-节次：3上不允许排课但是却排了课"
              "班级：初一(1)班在星期：1-节次：3上的固定课：李强:数学与班级课表不一致");
    // A slot with no broken condition yields an empty string, not a "satisfied" line.
    EXPECT_EQ(DiagnoseClassSlot(m, cls(m, 1), 2, 2), "");
}

}  // namespace
}  // namespace kestrin

#include "reports/quality_export.h"
#include "support/scripted_prompter.h"
#include "workbook/workbook_io.h"

#include <filesystem>
#include <fstream>

namespace kestrin {
namespace {

TEST(QualityExport, NamesAndFormats) {
    // ".xls" is appended unless the final name already ends in .xls or .xlsx. A folder named a.xls
    // does not count, so "/a.xls/质量" becomes "/a.xls/质量.xls".
    const std::pair<const char*, const char*> names[] = {
        {"质量", "质量.xls"}, {"质量.xls", "质量.xls"}, {"质量.xlsx", "质量.xlsx"}, {"/a.xls/质量", "/a.xls/质量.xls"}};
    for (const auto& [in, out] : names) EXPECT_EQ(ReportFileName(in).string(), out) << in;

    // The process id keeps the folders of parallel runs apart.
    const auto dir = std::filesystem::temp_directory_path() / ("kestrin-quality-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SchoolModel m = plainSchool();
    const std::vector<std::string> rows = BuildQualityReport(m);
    for (const char* name : {"报告", "报告.xlsx"}) {
        testing::ScriptedPrompter p;
        const auto written = ExportQualityReport(rows, dir / name, p);
        ASSERT_TRUE(written.has_value()) << name;
        // The prompter records every message, so exactly one success text naming the written path
        // is expected.
        EXPECT_EQ(p.texts(), std::vector<std::string>{"已经成功导出到以下路径：" + written->string()});
        auto loaded = spreadsheet::loadWorkbook(*written);
        ASSERT_TRUE(loaded) << loaded.error;
        const spreadsheet::Sheet* sheet = loaded.workbook->findSheet("课表质量");
        ASSERT_NE(sheet, nullptr) << name;
        EXPECT_EQ(sheet->text(0, 0), "名称");
        EXPECT_EQ(sheet->text(0, 1), "统计结果");
        EXPECT_EQ(sheet->text(1, 0), "1.互斥");
        // Row 0 holds the headers 名称 and 统计结果, and report row i lands in sheet row i + 1. The last
        // report row is therefore at index rows.size().
        EXPECT_EQ(sheet->text(static_cast<int>(rows.size()), 0), rows.back());
    }
    EXPECT_EQ(std::filesystem::file_size(dir / "报告.xlsx") > 0, true);
    // An .xlsx file is a zip archive, and zip archives begin with the bytes "PK". That is how this
    // checks the content and not just the name.
    const auto xlsxBytes = [&] {
        std::ifstream in(dir / "报告.xlsx", std::ios::binary);
        char magic[2] = {};
        in.read(magic, 2);
        return std::string(magic, 2);
    }();
    EXPECT_EQ(xlsxBytes, "PK") << "a .xlsx name gets .xlsx content";
    testing::ScriptedPrompter empty;
    // An empty report writes nothing, returns no path and shows a single message.
    EXPECT_FALSE(ExportQualityReport({}, dir / "空", empty).has_value());
    EXPECT_EQ(empty.texts(), std::vector<std::string>{"没有可以导出的课表数据"});
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kestrin

/*
 * Builds the schools and raw archives that the archive tests decode. RichSchool sets up grades,
 * courses, teachers and lessons through SchoolBuilder, then edits the builder's model directly for
 * what the builder does not set. It writes the user's own grades and maxima only after build() has
 * regenerated the defaults. HandWrittenArchive writes a small archive section by section, from 1
 * to 31 in order, and lets a caller swap any one section's writer by its number.
 */
#include "persist/archive_fixture.h"

#include "model/cell_ops.h"
#include "support/school_builder.h"

namespace kestrin::testing {

SchoolModel RichSchool() {
    SchoolBuilder b;
    // calendar(5, 1, 4, 3, 1) gives 1 + 4 + 3 + 1 = 9 periods a day, so period 1 is early reading
    // and period 9 is the evening.
    b.calendar(5, 1, 4, 3, 1)
        .grade("初一", 2)
        .grade("初二", 1)
        .course("初一", "语文", 5)
        .course("初一", "数学", 5)
        .course("初一", "体育", 2, 0, 2)
        .course("初一", "音乐(单周)", 0.5, 0)
        .course("初一", "美术(双周)", 0.5, 0)
        .course("初二", "英语", 4.5f)
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "语文", "王芳")
        .teach("初一(1)班", "数学", "李强")
        .teach("初一(1)班", "体育", "赵敏")
        .teach("初一(2)班", "体育", "赵敏")
        .teach("初一(1)班", "音乐(单周)", "周杰")
        .teach("初一(1)班", "美术(双周)", "吴𠀀")  // a character outside GBK
        .teach("初二(1)班", "英语", "陈静")
        .hours("初一(1)班", "语文", 1, 2)
        .hours("初二(1)班", "英语", 0, 1.5f);
    // Edits go through the builder's own model. 初二(1)班 is renamed before the lessons are added, so
    // the lessons then refer to it as 实验班.
    SchoolModel& m = b.model();
    m.RenameClass(*m.FindClass("初二(1)班"), "实验班");
    FindCatalogueCourse(*m.FindGrade("初一"), "语文")->dayTexts[2] = "作文课";
    m.FindTeacher("王芳")->group = "语文组";
    m.FindTeacher("王芳")->excludedTeacher = "李强";
    m.FindTeacher("李强")->locked = 1;
    FindCourseHours(*m.FindClass("初一(1)班"), "数学")->consecutive = 2;

    b.lesson("初一(1)班", 1, 2, "语文")     // morning
        .lesson("初一(1)班", 2, 1, "语文")  // early reading
        .lesson("初一(1)班", 3, 9, "语文")  // evening self-study
        .lesson("初一(2)班", 1, 3, "语文")
        .lesson("实验班", 4, 6, "英语")
        .fixedLesson("初一(1)班", 5, 2, "数学")
        .blockClass("初一(2)班", 5, 8)
        .blockTeacher("陈静", 1, 1);
    // An odd/even pair held as a fixed lesson by two teachers.
    SchoolClass& c1 = *m.FindClass("初一(1)班");
    // The same pair text goes into both the class's timetable and its fixed lessons at day 2,
    // period 5. The slot is marked fixed for the class and for both teachers, and each teacher's
    // timetable holds only that teacher's half.
    const std::string pair = "周杰-音乐(单周):吴𠀀-美术(双周)";
    c1.timetable.put(2, 5, pair);
    c1.fixedLessons.put(2, 5, pair);
    c1.slotState.at(2, 5) = kSlotFixed;
    for (const char* t : {"周杰", "吴𠀀"}) m.FindTeacher(t)->slotState.at(2, 5) = kSlotFixed;
    m.FindTeacher("周杰")->timetable.put(2, 5, "初一(1)班:音乐(单周)");
    m.FindTeacher("吴𠀀")->timetable.put(2, 5, "初一(1)班:美术(双周)");
    // Each half's placed count is raised by hand, matching the single placed lesson for each half
    // that the decoded school shows.
    FindCourseHours(c1, "音乐(单周)")->placed += 1;
    FindCourseHours(c1, "美术(双周)")->placed += 1;
    m.FindTeacher("赵敏")->timetable.put(4, 4, "ristrict");

    // Even i gives 王芳:语文 and odd i gives 赵敏:体育, so there are ten of each.
    for (int i = 0; i < 20; ++i) b.pending("初一(2)班", i % 2 ? "赵敏:体育" : "王芳:语文");

    m.mergedGroups.at(1, 0) = "赵敏";
    m.mergedGroups.at(1, 1) = "体育";
    m.mergedGroups.at(1, 2) = "初一(1)班";
    m.mergedGroups.at(1, 3) = "初一(2)班";
    m.mergedGroups.setRowCount(1);
    for (int r = 1; r <= 3; ++r) {
        m.syncGroups.at(r, 1) = "初一(1)班";
        m.syncGroups.at(r, 2) = "数学";
        m.syncGroups.at(r, 3) = "初一(2)班";
        m.syncGroups.at(r, 4) = "数学";
    }
    m.syncGroups.setRowCount(3);

    PublicRoom* lab = m.AddRoom("微机室", 2);
    lab->classes = {"初一(1)班", "实验班"};
    lab->courses = {"信息技术"};
    m.AddRoom("操场", 4)->courses = {"体育"};

    m.options = {QualityMode::HighPrecision, ProgressMode::Prefer, ConcentrateMode::Concentrate, 7, AmPmMode::Avoid};
    m.backupFolder = "/home/教务处/备份/";
    m.templateFolder = "/home/教务处/模板/";

    b.build();  // default grades and maxima; then the user's own settings
    CourseHours& chinese = *FindCourseHours(c1, "语文");
    chinese.slotQuality.at(1, 3) = kGradeNever;
    chinese.slotGrade.at(1, 3) = kGradeNever;
    chinese.slotQuality.at(1, 1) = kGradeFair;  // early reading band
    chinese.slotGrade.at(1, 1) = kGradeFair;
    chinese.maxPerDay[2] = 3;
    chinese.maxPerPeriod[4] = 5;
    m.FindTeacher("王芳")->maxPerDay = {1, 2, 3, 4, 5, 6, 7};
    m.FindTeacher("王芳")->maxPerPeriod[14] = 2;
    // m is a reference into the builder, so std::move moves the model out instead of copying it.
    return std::move(m);
}

// Each section number is looked up in replace first. Sections are always written from 1 to 31 in
// that order, whatever order the map holds them in.
std::string HandWrittenArchive(const std::map<int, SectionWriter>& replace) {
    TextCodec codec;
    ByteWriter w(codec);
    auto section = [&](int n, const SectionWriter& standard) {
        const auto it = replace.find(n);
        (it != replace.end() ? it->second : standard)(w);
    };
    auto empty = [](ByteWriter& out) { out.writeInt(0); };
    section(1, [](ByteWriter& out) { out.writeInt(1); });
    // Section 2 holds four ints. The damaged-file cases replace the first with 8 days, the second
    // with 15 periods and the third with a negative morning.
    section(2, [](ByteWriter& out) {
        for (int v : {5, 7, 4, 3}) out.writeInt(v);
    });
    // Section 3 holds one grade, its name and its count of two classes.
    section(3, [](ByteWriter& out) {
        out.writeInt(1);
        out.writeText("初一");
        out.writeInt(2);
    });
    // Every section with nothing to hold writes only a count of zero.
    for (int n = 4; n <= 23; ++n) section(n, empty);
    section(24, [](ByteWriter& out) {
        for (int v : {1, 1, 0, 0, 0, 0}) out.writeInt(v);
        out.writeText("");
        out.writeText("");
    });
    for (int n = 25; n <= 29; ++n) section(n, empty);
    section(30, [](ByteWriter& out) {
        for (int v : {1, 0, 0}) out.writeInt(v);
    });
    section(31, [](ByteWriter& out) {
        for (int v : {1, 0, 0}) out.writeInt(v);
    });
    return w.take();
}

}  // namespace kestrin::testing

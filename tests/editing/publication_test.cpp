// What leaves the desktop on 课表发布: the publication of the school read back
// field for field, and the look-up codes given before it.
#include "exchange/publication.h"
#include "editing/access_codes.h"
#include "editing/data_entry_session.h"
#include "exchange/lookup_folder.h"
#include "model/cell_text.h"
#include "persist/atomic_file.h"
#include "support/school_builder.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin::testing {
namespace {

// Builds one 高一 class whose 物理 is taught by 赵敏, with one lesson at day 2 period 3, and adds 钱进
// with no teaching entry. It also sets the school name, year and term so the publication has
// header fields to carry.
SchoolModel TwoTeacherSchool() {
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 1, 4, 3, 1)
                        .grade("高一", 1)
                        .course("高一", "物理", 4)
                        .teach("高一(1)班", "物理", "赵敏")
                        .teacher("钱进")
                        .lesson("高一(1)班", 2, 3, "物理")
                        .build();
    m.info.schoolName = "砚川第一中学";
    m.info.schoolYear = "2026-2027";
    m.info.term = 1;
    return m;
}

TEST(Publication, ReadsBackWhatWasBuilt) {
    SchoolModel m = TwoTeacherSchool();
    // Puts an odd/even pair in day 4 period 1, so the publication's joined pair text is checked as
    // well as a plain cell.
    m.FindClass("高一(1)班")->timetable.put(4, 1, MakePairCell("赵敏", "物理单周", "钱进", "化学双周"));
    Publication built = BuildPublication(m, "2026-12-14 08:00");
    EXPECT_EQ(built.periods, 9);
    EXPECT_EQ(built.rowLabels.front(), m.info.rowLabel(1));
    // Cells are indexed [day-1][period-1]: the lesson built at day 2 period 3 lands in
    // cells[1][2]. A class cell holds the course and then the teacher on a new line.
    EXPECT_EQ(built.classes[0].cells[1][2], "物理\n赵敏");
    EXPECT_EQ(built.classes[0].cells[3][0], "物理单周 赵敏 / 化学双周 钱进");
    EXPECT_EQ(built.teachers.front().name, "赵敏") << "oldest teacher first";
    // A teacher's cell holds the course and then the class, the reverse of the class view.
    EXPECT_EQ(built.teachers.front().cells[1][2], "物理\n高一(1)班");

    Publication read;
    // Round trip: the text written by PublicationText must parse back, and the checks below
    // compare each field with what was built.
    ASSERT_TRUE(ParsePublication(PublicationText(built), read));
    EXPECT_EQ(read.schoolName, built.schoolName);
    EXPECT_EQ(read.schoolYear, built.schoolYear);
    EXPECT_EQ(read.term, 1);
    EXPECT_EQ(read.publishedAt, built.publishedAt);
    EXPECT_EQ(read.rowLabels, built.rowLabels);
    EXPECT_EQ(read.grades, built.grades);
    ASSERT_EQ(read.classes.size(), 1u);
    EXPECT_EQ(read.classes[0].grade, "高一");
    EXPECT_EQ(read.classes[0].cells, built.classes[0].cells);
    // Both teachers come back, including 钱进, who has no lessons of his own.
    EXPECT_EQ(read.teachers.size(), 2u);
}

TEST(Publication, NamesThatCannotStandInAnAddress) {
    // Parentheses, a space and a dot inside a name are all accepted.
    for (const char* name : {"高一(1)班", "Mr Li", "a.b"}) EXPECT_TRUE(IsPlainName(name)) << name;
    // Refused: the empty name, the dot names, both path separators, a tab, a quote, a semicolon,
    // angle brackets, and a 97-character name.
    const std::string refused[] = {"", ".", "..", "a/b", "a\\b", "x\ty", "it's", "a;b", "<b>", std::string(97, 'a')};
    for (const auto& name : refused) EXPECT_FALSE(IsPlainName(name)) << name;
}

TEST(Publication, AFolderHoldsTheSchoolAndClassPagesButNoTeacherWeek) {
    SchoolModel m = TwoTeacherSchool();
    // Gives 赵敏 a code so the scan below can show that no written file contains it.
    m.FindTeacher("赵敏")->accessCode = "123456";
    ScratchFolder folder;
    ASSERT_TRUE(WriteLookupFolder(BuildPublication(m, "2026-12-14 08:00"), folder.path()));
    const Expected<std::string> readIndex = ReadWholeFile(folder / "index.html");
    const Expected<std::string> readWeek = ReadWholeFile(folder.path() / "class" / "高一(1)班.html");
    ASSERT_TRUE(readIndex) << readIndex.reason();
    ASSERT_TRUE(readWeek) << readWeek.reason();
    const std::string& index = *readIndex;
    const std::string& week = *readWeek;
    // The index links to the class page by its percent-encoded path rather than by the raw class
    // name.
    EXPECT_NE(index.find("class/%E9%AB%98%E4%B8%80%281%29%E7%8F%AD.html"), std::string::npos);
    // No form appears in the index, so nothing there offers a teacher's week.
    EXPECT_EQ(index.find("<form"), std::string::npos);
    EXPECT_NE(week.find("物理\n赵敏"), std::string::npos);
    // Every regular file in the folder is scanned. A file that cannot be read is skipped rather
    // than failed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (!entry.is_regular_file()) continue;
        if (const Expected<std::string> text = ReadWholeFile(entry.path())) {
            EXPECT_EQ(text->find("123456"), std::string::npos) << entry.path();
        }
    }
}

TEST(AccessCodes, OnlyMissingDefaultOrMalformedCodesAreReplaced) {
    SchoolModel m = TwoTeacherSchool();
    m.defaultAccessCode = "888888";
    struct Case {
        const char* code;
        bool replaced;
    };
    // Replaced: an empty code, a code equal to the default, a five-digit code and a non-digit
    // code. Kept: a distinct six-digit code.
    const Case cases[] = {{"", true}, {"888888", true}, {"12345", true}, {"abcdef", true}, {"654321", false}};
    for (const auto& c : cases) {
        m.FindTeacher("赵敏")->accessCode = c.code;
        // 钱进's valid code is reset on every round and must never change.
        m.FindTeacher("钱进")->accessCode = "111111";
        // The first draw is the default code, which is never given.
        int draws = 0;
        // The source returns 888888 on its first draw and 42 after that. So a replaced code comes
        // out as 42 padded to six digits, "000042".
        auto changed = AssignAccessCodes(m, [&] { return draws++ == 0 ? 888888 : 42; });
        EXPECT_EQ(changed.size(), c.replaced ? 1u : 0u) << c.code;
        EXPECT_EQ(m.FindTeacher("赵敏")->accessCode, c.replaced ? "000042" : c.code) << c.code;
        EXPECT_EQ(m.FindTeacher("钱进")->accessCode, "111111");
    }
}

TEST(AccessCodes, TheStepIsUndone) {
    SchoolModel m = TwoTeacherSchool();
    m.defaultAccessCode = "888888";
    m.FindTeacher("赵敏")->accessCode = "888888";
    m.FindTeacher("钱进")->accessCode = "";
    EditHistory history;
    // Both teachers need a code here: 赵敏 holds the default and 钱进 holds none. A source that always
    // returns 7 gives "000007".
    auto step = AssignAccessCodesStep(m, [] { return 7; });
    ASSERT_TRUE(step);
    EXPECT_EQ(step->text(), "生成教师查询码");
    history.push(std::move(step));
    // The code is already in the model once the step has been pushed.
    EXPECT_EQ(m.FindTeacher("钱进")->accessCode, "000007");
    // With every code assigned, no step is built at all.
    EXPECT_FALSE(AssignAccessCodesStep(m, [] { return 7; })) << "nothing left to give";
    // Undo restores the default code and the empty code exactly, not just some code.
    ASSERT_TRUE(history.undoLast(m).done);
    EXPECT_EQ(m.FindTeacher("赵敏")->accessCode, "888888");
    EXPECT_EQ(m.FindTeacher("钱进")->accessCode, "");
}

// 换查询码 on the teacher step: one step of the project's history each time.
TEST(AccessCodes, TheTeacherStepGivesAndRenewsCodesAsStepsOfTheHistory) {
    SchoolModel m = TwoTeacherSchool();
    m.FindTeacher("赵敏")->accessCode = "222222";
    ScriptedPrompter prompter;
    ProjectHistory history;
    DataEntrySession session(m, prompter);
    session.attachHistory(history);
    int draw = 0;
    // Draws count up from 1, so each code shows the order in which it was drawn.
    const CodeSource source = [&] { return ++draw; };
    // Reads codes from the session's teacher list rather than from the model. It returns "?" for a
    // name that is not listed.
    auto codeOf = [&](const char* name) {
        for (const TeacherRow& row : session.teachers().teachers())
            if (row.name == name) return row.accessCode;
        return std::string("?");
    };

    // An empty selection gives codes only to teachers without one. 钱进 gets 000001, and 赵敏's 222222
    // is kept.
    ASSERT_TRUE(session.renewAccessCodes({}, source)) << "none selected: the teachers without a code";
    EXPECT_EQ(codeOf("钱进"), "000001");
    EXPECT_EQ(codeOf("赵敏"), "222222");
    // A second empty call finds nobody to give a code to. It returns false and shows the single
    // message counted below.
    EXPECT_FALSE(session.renewAccessCodes({}, source));
    ASSERT_EQ(prompter.log.size(), 1u) << "told to select teachers";

    // Both selected teachers are renewed in list order: 赵敏 draws 2 and 钱进 draws 3.
    ASSERT_TRUE(session.renewAccessCodes({"赵敏", "钱进"}, source));
    EXPECT_EQ(codeOf("赵敏"), "000002");
    EXPECT_EQ(codeOf("钱进"), "000003");
    // Two history steps exist. Undoing the latest goes back to the codes after the first step, not
    // to the start.
    EXPECT_EQ(history.undoCount(), 2);
    EXPECT_EQ(history.nextUndo()->text(), "更换教师查询码");
    ASSERT_TRUE(history.undo(m).done);
    EXPECT_EQ(codeOf("赵敏"), "222222");
    EXPECT_EQ(codeOf("钱进"), "000001");
    // An unknown name renews nothing and returns false.
    EXPECT_FALSE(session.renewAccessCodes({"无此人"}, source));
}

}  // namespace
}  // namespace kestrin::testing

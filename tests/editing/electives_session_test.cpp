// The 选班排课 page's session: pasted rows (with the combination column),
// refusals that change nothing, settings, sectioning, locks and pins, each
// one step of the history that undoes and redoes the electives exactly with
// the invariant check clean; and the printed pages of the outputs.
#include "editing/electives_session.h"
#include "editing/electives_prints.h"
#include "editing/project_history.h"
#include "exchange/electives_sheets.h"
#include "persist/project_archive.h"
#include "reports/electives_check.h"
#include "reports/invariant_check.h"
#include "rules/silent_prompter.h"
#include "scheduler/block_lessons.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/elective_defaults.h"
#include "scheduler/electives_generator.h"
#include "scheduler/school_generator.h"
#include "support/scratch_folder.h"
#include "workbook/workbook_io.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kestrin {
namespace {

// One grade of four classes with 160 generated students, settings and teachers.
struct Page {
    // Builds one generated grade of four classes, then adds 160 elective students to it.
    SchoolModel m = [] {
        SchoolShape shape;
        shape.grades = 1;
        shape.classesPerGrade = 4;
        SchoolModel school = GenerateSchool(shape);
        AddElectiveStudents(school, 160, 5);
        return school;
    }();
    ProjectHistory history;
    // Declared after m and history, since its recorder writes each session change into history as
    // an undoable step on m.
    ElectivesSession session{m, RecorderOf(history, m)};

    // The encoded project, compared before and after a refused action to show that nothing
    // changed, byte for byte.
    std::string bytes() const { return EncodeProject(m); }
    // Needs at least one student.
    std::string firstClass() const { return m.electives.students.front().className; }
    void expectInvariants() const { EXPECT_EQ(CheckInvariants(m, nullptr, false), std::vector<std::string>{}); }
    // The last step undone and redone: the electives before and after exactly.
    void checkUndoRedo(const Electives& before) {
        const Electives after = m.electives;
        ASSERT_TRUE(history.undo(m).done);
        EXPECT_EQ(m.electives, before);
        expectInvariants();
        ASSERT_TRUE(history.redo(m).done);
        EXPECT_EQ(m.electives, after);
        expectInvariants();
    }
};

// A student with no request for the course counts as kNone.
ElectiveLevel levelOf(const Student& s, const std::string& course) {
    for (const auto& r : s.requests)
        if (r.course == course) return r.level;
    return ElectiveLevel::kNone;
}

// A header row fixes the columns. A 组合 cell marks its three courses 选考 and every other course 学考.
// Level cells with an empty 组合 cell give a derived combination instead.
TEST(ElectivesSession, PastedRowsReadTheCombinationAndAreOneStep) {
    Page p;
    const std::string cls = p.firstClass();
    const Electives before = p.m.electives;
    const std::string text =
        "学号\t姓名\t性别\t行政班\t组合\t物理\t历史\t化学\t生物\t政治\t地理\r\n"
        "X001\t张三\t男\t" +
        cls +
        "\t物化生\r\n"
        "X002\t李四\t\t" +
        cls +
        "\t\t学考\t选考\t学考\t学考\t选考\t选考\r\n"
        "\r\n";
    // CRLF line ends and the trailing blank line are accepted. The two new rows are recorded as a
    // single history step.
    ASSERT_TRUE(p.session.paste(text).ok());
    EXPECT_EQ(p.history.undoCount(), 1);
    const Student* a = p.m.electives.findStudent("X001");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->className, cls);
    for (const char* chosen : {"物理", "化学", "生物"}) EXPECT_EQ(levelOf(*a, chosen), ElectiveLevel::kChosen);
    for (const char* pass : {"历史", "政治", "地理"}) EXPECT_EQ(levelOf(*a, pass), ElectiveLevel::kPass);
    const Student* b = p.m.electives.findStudent("X002");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(p.session.rowCells(*b)[static_cast<int>(StudentColumn::Combination)], "历政地");
    EXPECT_EQ(p.m.electives.students.size(), before.students.size() + 2);

    // Without a header the grid's own columns apply; a known 学号 is replaced in place.
    const Electives afterFirst = p.m.electives;
    const Student first = p.m.electives.students.front();
    // Without a header the grid's column order applies: id, name, sex, class, combination. The id
    // already exists, so the student is updated in place and the student count stays at +2.
    ASSERT_TRUE(p.session.paste(first.id + "\t新名字\t女\t" + first.className + "\t史政地").ok());
    EXPECT_EQ(p.m.electives.students.front().name, "新名字");
    EXPECT_EQ(levelOf(p.m.electives.students.front(), "历史"), ElectiveLevel::kChosen);
    EXPECT_EQ(p.m.electives.students.size(), before.students.size() + 2);
    // Checks the replacement step alone. The two undos that follow then return to the state before
    // both pastes.
    p.checkUndoRedo(afterFirst);  // the replacement alone
    ASSERT_TRUE(p.history.undo(p.m).done);
    ASSERT_TRUE(p.history.undo(p.m).done);
    EXPECT_EQ(p.m.electives, before);
}

TEST(ElectivesSession, ABadRowRefusesThePasteWithItsReasonAndChangesNothing) {
    Page p;
    const std::string cls = p.firstClass();
    const std::string taken = p.m.electives.students.front().id;
    // One failing row refuses the whole paste. Row numbers count the pasted lines. The last case
    // has lines, but none of them is a student.
    const struct {
        std::string text, reason;
    } cases[] = {
        {"Y1\t甲\t\t" + cls + "\t物化生\nY2\t乙\t\t高九(9)班\t物化生", "第2行：行政班“高九(9)班”不存在"},
        {"Y1\t甲\t\t" + cls + "\t\t必考", "第1行：“必考”不是选考或学考"},
        {"Y1\t甲\t\t" + cls + "\t物化生\nY1\t乙\t\t" + cls + "\t物化生", "第2行：学号Y1重复"},
        {"\t甲\t\t" + cls + "\t物化生", "第1行：没有学号"},
        {"\n\n", "粘贴的内容中没有学生"},
    };
    const std::string start = p.bytes();
    // A refused paste records no step, so the undo count stays 0 on every pass.
    for (const auto& c : cases) {
        const Result r = p.session.paste(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.reason().find(c.reason), std::string::npos) << r.reason();
        EXPECT_EQ(p.bytes(), start) << c.text;
        EXPECT_EQ(p.history.undoCount(), 0);
    }
    // A pasted 学号 that the grade has already is an update, not a duplicate.
    EXPECT_TRUE(p.session.paste(taken + "\t甲\t\t" + cls + "\t物化生").ok());
}

TEST(ElectivesSession, TheStudentSheetOfAWorkbookTakesThePlaceOfTheStudents) {
    Page p;
    testing::ScratchFolder dir;
    spreadsheet::Workbook book(spreadsheet::FileFormat::Xlsx);
    SilentPrompter quiet;
    data_workbook::WriteElectivesSheets(p.m, book, quiet);
    // A row for a class the school does not have is left out and named.
    spreadsheet::Sheet& sheet = *book.findSheet(data_workbook::kStudentSheet);
    // Appends a row past the written students, with id Z9 in column 0 and a missing class in
    // column 3.
    const int last = static_cast<int>(p.m.electives.students.size()) + 1;
    for (int c = 0; c < 5; ++c) sheet.setText(last, c, c == 0 ? "Z9" : c == 3 ? "高九(9)班" : "甲");
    ASSERT_TRUE(spreadsheet::saveWorkbook(book, dir / "students.xlsx"));
    // The template is taken before any student is removed. The checks further down expect it to
    // bring no student.
    ASSERT_TRUE(p.session.exportTemplate(dir / "template.xls").ok());

    const std::vector<Student> all = p.m.electives.students;
    // Two students are removed so that the import has something to restore.
    ASSERT_TRUE(p.session.removeStudents({all[0].id, all[1].id}).ok());
    const Electives before = p.m.electives;
    std::string refused;
    ASSERT_TRUE(p.session.importStudents(dir / "students.xlsx", refused).ok());
    // The import replaces the whole student list, so it equals the original list exactly. The row
    // with the missing class is left out and named in refused.
    EXPECT_EQ(p.m.electives.students, all);
    EXPECT_NE(refused.find("高九(9)班"), std::string::npos) << refused;
    p.checkUndoRedo(before);

    // The empty template brings no student: refused, nothing changed.
    const std::string start = p.bytes();
    EXPECT_FALSE(p.session.importStudents(dir / "template.xls", refused).ok());
    // A file that does not exist is refused the same way, with no change.
    EXPECT_FALSE(p.session.importStudents(dir / "missing.xlsx", refused).ok());
    EXPECT_EQ(p.bytes(), start);
}

TEST(ElectivesSession, CellsAndSettingsAreCheckedBeforeTheyChange) {
    Page p;
    const Electives before = p.m.electives;
    // Typing a combination sets every course; a level cell alone leaves the rest.
    ASSERT_TRUE(p.session.setCell(0, static_cast<int>(StudentColumn::Combination), "史地生").ok());
    const Student& s = p.m.electives.students.front();
    EXPECT_EQ(levelOf(s, "历史"), ElectiveLevel::kChosen);
    EXPECT_EQ(levelOf(s, "物理"), ElectiveLevel::kPass);
    p.checkUndoRedo(before);

    const std::string start = p.bytes();
    // Each refusal below leaves the bytes unchanged. They are: a missing class, another student's
    // id, an unknown teacher in the name×count form, a minimum above the most allowed, and hours
    // that are not a number.
    EXPECT_FALSE(p.session.setCell(0, static_cast<int>(StudentColumn::ClassName), "无此班").ok());
    EXPECT_FALSE(p.session.setCell(0, static_cast<int>(StudentColumn::Id), p.m.electives.students[1].id).ok());
    EXPECT_FALSE(p.session.setSettingCell(0, SettingColumn::Teachers, "查无此人×2").ok());
    EXPECT_FALSE(p.session.setSettingCell(0, SettingColumn::MinSize, "999").ok()) << "more than the most";
    EXPECT_FALSE(p.session.setSettingCell(0, SettingColumn::Hours, "四").ok());
    // The other level of the first setting's course may not take its level too.
    const auto& settings = p.m.electives.settings;
    // Finds another setting for the first setting's course. Giving it the first setting's level
    // would create two settings for the same course and level.
    const auto sibling = std::find_if(settings.begin() + 1, settings.end(),
                                      [&](const ElectiveSetting& e) { return e.course == settings[0].course; });
    ASSERT_NE(sibling, settings.end());
    const Result twice = p.session.setSettingCell(static_cast<std::size_t>(sibling - settings.begin()),
                                                  SettingColumn::Level, std::string(LevelText(settings[0].level)));
    EXPECT_NE(twice.reason().find("已经有走班设置"), std::string::npos) << twice.reason();
    EXPECT_EQ(p.bytes(), start);

    const Electives withCell = p.m.electives;
    const std::string teacher = p.m.electives.settings[0].teachers.front().teacher;
    // The name×count text sets that teacher as the only quota, with count 3.
    ASSERT_TRUE(p.session.setSettingCell(0, SettingColumn::Teachers, teacher + "×3").ok());
    EXPECT_EQ(p.m.electives.settings[0].teachers, (std::vector<TeacherQuota>{{teacher, 3}}));
    p.checkUndoRedo(withCell);

    // A renamed student keeps the teaching classes.
    ASSERT_TRUE(p.session.section({.seconds = 2}).ok());
    const std::string oldId = p.m.electives.students.front().id;
    auto classesOf = [&](const std::string& id) {
        std::vector<std::string> out;
        for (const auto& t : p.m.electives.teachingClasses)
            if (std::find(t.students.begin(), t.students.end(), id) != t.students.end()) out.push_back(t.name);
        return out;
    };
    const std::vector<std::string> held = classesOf(oldId);
    ASSERT_FALSE(held.empty());
    // Changing a student's id rewrites their membership in teaching classes, so the old id is left
    // in none.
    ASSERT_TRUE(p.session.setCell(0, static_cast<int>(StudentColumn::Id), "NEW1").ok());
    EXPECT_EQ(classesOf("NEW1"), held);
    EXPECT_TRUE(classesOf(oldId).empty());
}

TEST(ElectivesSession, SectioningIsOneStepThatUndoesExactly) {
    Page p;
    const Electives before = p.m.electives;
    // The whole sectioning, teaching classes and blocks together, is one titled step.
    ASSERT_TRUE(p.session.section({.seconds = 2}).ok());
    EXPECT_EQ(p.history.undoCount(), 1);
    EXPECT_EQ(p.history.nextUndo()->title(), "分班与时段");
    EXPECT_FALSE(p.m.electives.teachingClasses.empty());
    ASSERT_NE(p.session.currentOutcome(), nullptr);
    // rfind with position 0 only tests that the line starts with 时段数：.
    EXPECT_EQ(p.session.blockLine().rfind("时段数：", 0), 0u) << p.session.blockLine();
    const ElectivesCheck check = CheckElectives(p.m);
    EXPECT_TRUE(check.ok()) << check.problems.front();
    p.checkUndoRedo(before);

    // checkUndoRedo left the step redone, so this undo removes the sectioning again.
    ASSERT_TRUE(p.history.undo(p.m).done);
    EXPECT_EQ(p.session.currentOutcome(), nullptr) << "an undone sectioning is no longer the current one";
    EXPECT_EQ(p.session.blockLine(), "尚未分班");

    // The students changed while the sectioning ran elsewhere: refused.
    const SchoolModel input = p.session.sectioningInput();
    const SectioningOutcome outcome = SectionStudents(input, {.seconds = 2});
    ASSERT_TRUE(p.session.removeStudents({p.m.electives.students.back().id}).ok());
    const std::string start = p.bytes();
    EXPECT_FALSE(p.session.applySectioning(input, outcome).ok());
    EXPECT_EQ(p.bytes(), start);
}

TEST(ElectivesSession, ASectioningBringsTheDefaultsOfMissingSettingsInTheSameStep) {
    Page p;
    // The last setting is removed outside the session, so the sectioning finds it missing.
    const ElectiveSetting dropped = p.m.electives.settings.back();
    p.m.electives.settings.pop_back();
    const Electives before = p.m.electives;
    // The default setting for the missing course and level is added inside the sectioning's own
    // step, so undoing that single step also removes it.
    ASSERT_TRUE(p.session.section({.seconds = 2}).ok());
    EXPECT_EQ(p.history.undoCount(), 1);
    const ElectiveSetting* added = p.m.electives.findSetting(dropped.course, dropped.level);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->minSize, kDefaultMinSize);
    // The grade's own classes no longer teach the course: its requests stay unmet, with the reason.
    const SectioningOutcome* outcome = p.session.currentOutcome();
    ASSERT_NE(outcome, nullptr);
    // The unmet request for the dropped course and level must carry a reason that mentions 教师.
    const auto unmet = std::find_if(outcome->unmet.begin(), outcome->unmet.end(), [&](const UnmetRequest& u) {
        return u.request == ElectiveRequest{dropped.course, dropped.level};
    });
    ASSERT_NE(unmet, outcome->unmet.end());
    EXPECT_NE(unmet->reason.find("教师"), std::string::npos) << unmet->reason;
    p.checkUndoRedo(before);
}

TEST(ElectivesSession, LocksAndPinsAreStepsAndAPinMovesTheStudent) {
    Page p;
    ASSERT_TRUE(p.session.section({.seconds = 2}).ok());
    const auto& classes = p.m.electives.teachingClasses;
    const TeachingClass* from = nullptr;
    const TeachingClass* to = nullptr;
    // The !from guard keeps the first pair found: two distinct classes of the same course and
    // level, where the source has at least one student.
    for (const auto& a : classes)
        for (const auto& b : classes)
            if (!from && &a != &b && a.course == b.course && a.level == b.level && !a.students.empty()) {
                from = &a;
                to = &b;
            }
    ASSERT_NE(to, nullptr);
    // Names and the student id are copied before any step is taken. From here on, classes are
    // looked up by name rather than through from and to.
    const std::string student = from->students.front(), fromName = from->name, toName = to->name;

    Electives before = p.m.electives;
    ASSERT_TRUE(p.session.setLocked(fromName, true).ok());
    EXPECT_TRUE(p.m.electives.findTeachingClass(fromName)->locked);
    p.checkUndoRedo(before);

    before = p.m.electives;
    // Pinning moves the student out of from into to and records a single pin. All of this is one
    // step.
    ASSERT_TRUE(p.session.pinStudent(student, toName).ok());
    const auto& moved = p.m.electives.findTeachingClass(toName)->students;
    EXPECT_NE(std::find(moved.begin(), moved.end(), student), moved.end());
    const auto& left = p.m.electives.findTeachingClass(fromName)->students;
    EXPECT_EQ(std::find(left.begin(), left.end(), student), left.end());
    EXPECT_EQ(p.m.electives.pins, (std::vector<StudentPin>{{student, toName}}));
    p.checkUndoRedo(before);

    // A class of a course the student does not take at that level is refused.
    const Student* s = p.m.electives.findStudent(student);
    // Finds a class whose course and level pair is not one of the student's requests. Pinning the
    // student there is refused.
    const auto other = std::find_if(classes.begin(), classes.end(), [&](const TeachingClass& t) {
        return std::find(s->requests.begin(), s->requests.end(), ElectiveRequest{t.course, t.level}) ==
               s->requests.end();
    });
    ASSERT_NE(other, classes.end());
    const std::string start = p.bytes();
    EXPECT_FALSE(p.session.pinStudent(student, other->name).ok());
    // Locking an unknown class is refused as well, and neither refusal changes the bytes.
    EXPECT_FALSE(p.session.setLocked("没有这个班", true).ok());
    EXPECT_EQ(p.bytes(), start);
    ASSERT_TRUE(p.session.unpinStudent(student, toName).ok());
    EXPECT_TRUE(p.m.electives.pins.empty());
}

TEST(ElectivesPrints, AStudentsWeekShowsTheTeachingClassAtTheBlockSlots) {
    Page p;
    ASSERT_TRUE(p.session.section({.seconds = 2}).ok());
    // Clears the timetables and then lays the blocks into them, so that the week sheet has lessons
    // to show.
    ClearTimetables(p.m);
    ASSERT_TRUE(LayElectiveBlocks(p.m).problems.empty());
    const Student& s = p.m.electives.students.front();
    const PrintSheet week = StudentWeekSheet(p.m, s);
    // One row per period of the day.
    ASSERT_EQ(week.cells.size(), static_cast<std::size_t>(p.m.info.periodsPerDay));
    const TeachingClass* mine = nullptr;
    // If the student is in several teaching classes, mine is the last one found.
    for (const auto& t : p.m.electives.teachingClasses)
        if (std::find(t.students.begin(), t.students.end(), s.id) != t.students.end()) mine = &t;
    ASSERT_NE(mine, nullptr);
    // Block slots count from 1 while the sheet's cells count from 0, hence the −1 on both the day
    // and the period index.
    const auto [day, period] = p.m.electives.findBlock(mine->block)->slots.front();
    EXPECT_EQ(week.cells[period - 1][day - 1].rfind(mine->name + " " + mine->teacher, 0), 0u)
        << week.cells[period - 1][day - 1];

    const auto inClass = std::count_if(p.m.electives.students.begin(), p.m.electives.students.end(),
                                       [&](const Student& o) { return o.className == s.className; });
    // One week sheet for each student of the same class.
    EXPECT_EQ(ClassStudentWeekSheets(p.m, s.className).size(), static_cast<std::size_t>(inClass));
    const PrintSheet roster = RosterSheet(p.m, *mine);
    // One roster row per student, each row as wide as the column headers.
    EXPECT_EQ(roster.cells.size(), mine->students.size());
    EXPECT_EQ(roster.cells.front().size(), roster.columnHeaders.size());
}

}  // namespace
}  // namespace kestrin

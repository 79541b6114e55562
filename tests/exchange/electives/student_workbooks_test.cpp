// The printed weeks of 选班排课 read back from the written files: a workbook
// per administrative class with a sheet per student in the school's
// template, block slots showing the student's own teaching class; the
// rosters workbook; and the teaching classes in the rooms' timetables.
#include "exchange/student_workbooks.h"

#include "exchange/template_default.h"
#include "exchange/timetable_paths.h"
#include "exchange/timetable_writer.h"
#include "reports/student_week.h"
#include "scheduler/block_lessons.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/electives_generator.h"
#include "scheduler/school_generator.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <map>

namespace kestrin::spreadsheet {
namespace {

// One grade of three classes and 120 students, sectioned, the blocks laid,
// one lesson of the class's own written in beside them.
SchoolModel sectionedSchool() {
    SchoolShape shape;
    shape.grades = 1;
    shape.classesPerGrade = 3;
    SchoolModel m = GenerateSchool(shape);
    AddElectiveStudents(m, 120, 5);
    std::string report;
    // EXPECT rather than ASSERT is used because gtest's ASSERT macros only compile in functions
    // returning void; a failed sectioning is recorded and the model is still returned to the test.
    EXPECT_TRUE(SectionIfNeeded(m, report));
    ClearTimetables(m);
    // Laying the blocks must report no problems, otherwise the block slots the tests walk through
    // would be incomplete.
    EXPECT_TRUE(LayElectiveBlocks(m).problems.empty());
    return m;
}

// Members are initialised in declaration order, so m is built before templateBook reads m.info;
// moving templateBook above m would hand BuildDefaultTemplate an unbuilt model. The layout is
// searched on sheet 0 of the template once m and templateBook exist.
struct Written {
    Written() : m(sectionedSchool()), templateBook(BuildDefaultTemplate(m.info)) {
        layout = FindTemplateCells(*templateBook.sheet(0));
    }
    SchoolModel m;
    Workbook templateBook;
    TemplateLayout layout;
    testing::ScratchFolder folder;
    // Looks a student's sheet up by the student's id and name joined with one space and passed
    // through SafeSheetName.
    const Sheet& sheetOf(const Workbook& book, const Student& s) {
        const Sheet* sheet = book.findSheet(SafeSheetName(s.id + " " + s.name));
        EXPECT_NE(sheet, nullptr) << s.id;
        return *sheet;
    }
    // Maps a day and a period to a cell through the template layout, so the tests index by day and
    // period rather than by raw row and column.
    std::string cell(const Sheet& sheet, int day, int period) {
        return sheet.text(layout.periodRow[period], layout.dayColumn[day]);
    }
};

TEST(StudentWorkbooks, EveryStudentHasASheetInTheClassBookShowingTheOwnTeachingClasses) {
    Written w;
    const StudentBooksResult result = WriteStudentWorkbooks(w.m, w.templateBook, w.layout, w.folder.path());
    ASSERT_TRUE(result.ok()) << result.failures.front();
    std::map<std::string, int> perClass;
    // Counts students per administrative class; the map's size is the number of class workbooks
    // expected.
    for (const Student& s : w.m.electives.students) ++perClass[s.className];
    // Example: three classes give 3 class workbooks plus the rooms' workbook, so written is 4.
    EXPECT_EQ(result.written, static_cast<int>(perClass.size()) + 1) << "a book per class and the rooms' book";

    for (const auto& [className, count] : perClass) {
        SCOPED_TRACE(className);
        LoadResult book = loadWorkbook(w.folder / kStudentBooksFolder / (className + "学生课表.xls"));
        ASSERT_TRUE(book) << book.error;
        // The sheet count equals the class's student count, so the template sheet must not be left
        // in the book.
        EXPECT_EQ(book.workbook->sheetCount(), count) << "one sheet per student, no template sheet";
    }
    // Two students of one class in different teaching classes see different cells at a block slot.
    const Student& s = w.m.electives.students.front();
    LoadResult book = loadWorkbook(w.folder / kStudentBooksFolder / (s.className + "学生课表.xls"));
    ASSERT_TRUE(book);
    const Sheet& sheet = w.sheetOf(*book.workbook, s);
    EXPECT_NE(sheet.text(kTemplateTitleCell.row, kTemplateTitleCell.column).find(s.name), std::string::npos);
    for (const ElectiveBlock& b : w.m.electives.blocks) {
        // A null result means the student is in no teaching class of this block, and each of its
        // slots must then read 自习.
        const TeachingClass* mine = TeachingClassOf(w.m.electives, s, b.name);
        for (const auto& [d, p] : b.slots) {
            const std::string shown = w.cell(sheet, d, p);
            if (mine) {
                // The cell's first line, up to the first newline, is the teaching class name; the
                // teacher only has to appear somewhere in the cell.
                EXPECT_EQ(shown.substr(0, shown.find('\n')), mine->name) << b.name;
                EXPECT_NE(shown.find(mine->teacher), std::string::npos);
            } else {
                EXPECT_EQ(shown, "自习") << b.name;
            }
        }
    }
    // A slot without a block holds what the class has there.
    const SchoolClass& home = *w.m.FindClass(s.className);
    for (int d = 1; d <= w.m.info.daysPerWeek; ++d)
        for (int p = 1; p <= ExportPeriods(w.m.info); ++p) {
            // Slots whose class cell belongs to a block were checked above; every other slot must
            // match the class timetable text produced with the second argument true.
            if (BlockOfClassCell(w.m.electives, home.timetable.at(d, p))) continue;
            EXPECT_EQ(w.cell(sheet, d, p), ClassTableCellText(home.timetable.at(d, p), true)) << d << "/" << p;
        }

    LoadResult rooms = loadWorkbook(w.folder / kTeachingRoomBook);
    ASSERT_TRUE(rooms) << rooms.error;
    const TeachingClass& t = w.m.electives.teachingClasses.front();
    // Room sheets are found by the room name made safe the same way as student sheets.
    const Sheet* roomSheet = rooms.workbook->findSheet(SafeSheetName(t.room));
    ASSERT_NE(roomSheet, nullptr);
    // The teaching class meets at its block's slots, so the room's cell at the first slot has to
    // contain its name.
    const auto [d, p] = w.m.electives.findBlock(t.block)->slots.front();
    EXPECT_NE(w.cell(*roomSheet, d, p).find(t.name), std::string::npos);
}

TEST(StudentWorkbooks, TheRosterWorkbookListsEveryTeachingClass) {
    Written w;
    // The roster is written and read back in both file formats with the same checks.
    for (const char* name : {"rosters.xls", "rosters.xlsx"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteRosterWorkbook(w.m, w.folder / name));
        LoadResult book = loadWorkbook(w.folder / name);
        ASSERT_TRUE(book) << book.error;
        // One sheet per teaching class and no others.
        ASSERT_EQ(book.workbook->sheetCount(), static_cast<int>(w.m.electives.teachingClasses.size()));
        for (const TeachingClass& t : w.m.electives.teachingClasses) {
            const Sheet* sheet = book.workbook->findSheet(SafeSheetName(t.name));
            ASSERT_NE(sheet, nullptr) << t.name;
            EXPECT_NE(sheet->text(0, 0).find(t.teacher), std::string::npos);
            EXPECT_EQ(sheet->text(1, 0), "学号");
            // Students start at row 2, under the title in row 0 and the header in row 1, in the
            // order of t.students; for example, three students fill rows 2 to 4, and row 5 is the
            // empty row checked below.
            for (std::size_t i = 0; i < t.students.size(); ++i) {
                const int row = static_cast<int>(i) + 2;
                EXPECT_EQ(sheet->text(row, 0), t.students[i]);
                EXPECT_EQ(sheet->text(row, 3), w.m.electives.findStudent(t.students[i])->className);
            }
            EXPECT_EQ(sheet->text(static_cast<int>(t.students.size()) + 2, 0), "") << "nobody more";
        }
    }
}

TEST(StudentWorkbooks, APublicRoomTimetableShowsTheTeachingClassesMeetingThere) {
    Written w;
    const TeachingClass& t = w.m.electives.teachingClasses.front();
    PublicRoom room;
    room.name = t.room;
    const auto [d, p] = w.m.electives.findBlock(t.block)->slots.front();
    // The room cell shows the teaching class as its name followed by its course in square
    // brackets.
    EXPECT_NE(RoomTableCellText(w.m, room, d, p).find(t.name + "[" + t.course + "]"), std::string::npos);
    // A room name that no teaching class uses gives an empty cell at the same slot.
    room.name = "另一间教室";
    EXPECT_EQ(RoomTableCellText(w.m, room, d, p), "");
}

}  // namespace
}  // namespace kestrin::spreadsheet

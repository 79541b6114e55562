// What one timetable cell shows, and where a timetable lands in the template.
#include "exchange/template_default.h"
#include "exchange/timetable_writer.h"
#include "export_fixture.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace kestrin::testing {
namespace {

using namespace kestrin::spreadsheet;

TEST(TimetableCellText, CourseFirstThenTheOtherPartyWhenAsked) {
    struct Case {
        const char* cell;
        bool names;
        const char* teacherShows;
        const char* classShows;
    };
    const Case cases[] = {
        {"初一(1)班:语文", true, "语文\n初一(1)班", "语文\n初一(1)班"},
        {"王芳:语文", false, "语文", "语文"},
        {"王芳-音乐(单周):赵敏-美术(双周)", true, nullptr, "王芳-音乐(单周):赵敏-美术(双周)"},  // class cells only
        {"班会", true, "班会", "班会"},
    };
    for (const Case& c : cases) {
        if (c.teacherShows) {
            EXPECT_EQ(TeacherTableCellText(c.cell, c.names), c.teacherShows) << c.cell;
        }
        EXPECT_EQ(ClassTableCellText(c.cell, c.names), c.classShows) << c.cell;
    }
}

TEST(TimetableCellText, RoomShowsEachOfItsClassesWithARoomCourse) {
    SchoolModel m = ExportSchool();
    m.FindClass("初一(2)班")->timetable.put(3, 5, "赵敏:音乐");
    PublicRoom& room = *m.FindRoom("音乐室");
    room.classes = {"初一(1)班", "初一(2)班", "初三(9)班"};
    EXPECT_EQ(RoomTableCellText(m, room, 3, 5), "初一(1)班[音乐]:初一(2)班[音乐]:");
    EXPECT_EQ(RoomTableCellText(m, room, 1, 1), "");  // 语文 is not a room course
}

TEST(TimetableWriter, LessonsLandWhereWeekdayColumnCrossesPeriodRow) {
    ScratchFolder dir;
    const SchoolModel m = ExportSchool();
    Workbook book = BuildDefaultTemplate(m.info);
    const TemplateLayout layout = FindTemplateCells(*book.sheet(0));
    const auto file = dir / "王芳课表.xls";
    ASSERT_TRUE(WriteTeacherTable(book, layout, m.info, *m.FindTeacher("王芳"), true, file).ok());
    // a second timetable written into the same template leaves nothing of the first
    const auto other = dir / "赵敏课表.xls";
    ASSERT_TRUE(WriteTeacherTable(book, layout, m.info, *m.FindTeacher("赵敏"), false, other).ok());

    const Workbook first = ReadBack(file);
    const Sheet& s = *first.sheet(0);
    EXPECT_EQ(s.text(1, 0), "教师：王芳");
    EXPECT_EQ(s.text(3, 2), "语文\n初一(1)班");  // Monday, period 1
    EXPECT_EQ(s.text(4, 2), "语文\n初一(2)班");  // Monday, period 2
    EXPECT_EQ(s.text(2, 3), "星期二");           // the template around is kept
    EXPECT_EQ(s.text(3, 1), "8:30-9:10");
    EXPECT_EQ(s.mergeAt(0, 2), (CellRange{0, 0, 0, 6}));

    const Workbook second = ReadBack(other);
    EXPECT_EQ(second.sheet(0)->text(1, 0), "教师：赵敏");
    EXPECT_EQ(second.sheet(0)->text(3, 2), "");
    EXPECT_EQ(second.sheet(0)->text(7, 4), "音乐");  // Wednesday, period 5
}

TEST(TimetableWriter, SlotWithoutColumnOrRowIsNotWritten) {
    const SchoolModel m = ExportSchool();
    Workbook book = BuildDefaultTemplate(m.info);
    TemplateLayout layout = FindTemplateCells(*book.sheet(0));
    layout.dayColumn[1] = -1;  // no Monday column
    layout.periodRow[5] = -1;  // no row for period 5
    Sheet& s = *book.sheet(0);
    FillClassTable(s, layout, m.info, *m.FindClass("初一(1)班"), true, {});
    for (int c = 0; c <= 6; ++c) EXPECT_EQ(s.text(3, c).find("语文"), std::string::npos) << c;
    EXPECT_EQ(s.text(7, 4), "");
    EXPECT_EQ(s.text(1, 0), "班级：初一(1)班");
}

// The school's name, year and term follow the title, as on a printed page;
// a school that entered none of them keeps the bare title (above).
TEST(TimetableWriter, TitleCarriesTheSchoolLine) {
    SchoolModel m = ExportSchool();
    m.info.schoolName = "砚川第一中学";
    m.info.schoolYear = "2026-2027";
    m.info.term = 1;
    Workbook book = BuildDefaultTemplate(m.info);
    const TemplateLayout layout = FindTemplateCells(*book.sheet(0));
    FillClassTable(*book.sheet(0), layout, m.info, *m.FindClass("初一(1)班"), true, {});
    EXPECT_EQ(book.sheet(0)->text(1, 0), "班级：初一(1)班    砚川第一中学  2026-2027学年  第1学期");
    m.info.schoolName.clear();
    FillTeacherTable(*book.sheet(0), layout, m.info, *m.FindTeacher("王芳"), true, {});
    EXPECT_EQ(book.sheet(0)->text(1, 0), "教师：王芳    2026-2027学年  第1学期");
}

TEST(TimetableWriter, RoomTitleCarriesTheDate) {
    const SchoolModel m = ExportSchool();
    Workbook book = BuildDefaultTemplate(m.info);
    const TemplateLayout layout = FindTemplateCells(*book.sheet(0));
    FillRoomTable(*book.sheet(0), layout, m, *m.rooms.begin(), LocalTime{2026, 3, 5}, {});
    EXPECT_EQ(book.sheet(0)->text(1, 0), "教室名称：音乐室             日期：2026年3月5日");
    EXPECT_EQ(book.sheet(0)->text(7, 4), "初一(1)班[音乐]:");
}

}  // namespace
}  // namespace kestrin::testing

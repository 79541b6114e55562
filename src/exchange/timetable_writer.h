// Writing one teacher, class or public-room timetable into a template
// sheet: the title cell and the cell where each weekday's column crosses each
// period's row. Everything else on the sheet (headings, times, fonts,
// borders, merged cells) stays as the template has it.
#pragma once

#include "common/clock.h"
#include "exchange/template_layout.h"
#include "model/school_model.h"
#include "workbook/workbook_io.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kestrin::spreadsheet {

// What a printed cell shows for a timetable cell text.
//   teacher cell "初一(1)班:语文" → "语文", with the class on a second line
//   class cell "王芳:语文"        → "语文", with the teacher on a second line
// Odd/even-week pairs and texts without ":" are shown as they are.
std::string TeacherTableCellText(std::string_view cell, bool classNames);
std::string ClassTableCellText(std::string_view cell, bool teacherNames);
// Each class of the room that has one of the room's courses at the slot:
// "初一(1)班[音乐]:" one after the other, then each teaching class meeting
// in the room at the slot: "物理选考1班[物理]:".
std::string RoomTableCellText(const SchoolModel& model, const PublicRoom& room, int day, int period);

// The text of one slot of a timetable being filled.
using SlotText = std::function<std::string(int day, int period)>;

// Empties the title cell and every crossing cell of the template block at
// `offset`, writes the title (with the school's line), then the text of each
// slot of the school's week that the template has a cell for.
void FillTimetable(Sheet& sheet, const TemplateLayout& layout, const SchoolInfo& info, const std::string& title,
                   const SlotText& slotText, CellPos offset = {});

// "%d年%d月%d日"
std::string ChineseDate(const LocalTime& t);

// Fill one timetable into the template block whose top-left corner is at
// `offset` (the template itself for offset 0,0).
void FillTeacherTable(Sheet& sheet, const TemplateLayout& layout, const SchoolInfo& info, const Teacher& teacher,
                      bool classNames, CellPos offset = {});
void FillClassTable(Sheet& sheet, const TemplateLayout& layout, const SchoolInfo& info, const SchoolClass& schoolClass,
                    bool teacherNames, CellPos offset = {});
void FillRoomTable(Sheet& sheet, const TemplateLayout& layout, const SchoolModel& model, const PublicRoom& room,
                   const LocalTime& today, CellPos offset = {});

// Fill the timetable into the template's first sheet and save the workbook
// as .xls under `path`, at once or, given a batch, when the batch commits.
SaveResult WriteTeacherTable(Workbook& book, const TemplateLayout& layout, const SchoolInfo& info,
                             const Teacher& teacher, bool classNames, const std::filesystem::path& path,
                             WorkbookBatch* batch = nullptr);
SaveResult WriteClassTable(Workbook& book, const TemplateLayout& layout, const SchoolInfo& info,
                           const SchoolClass& schoolClass, bool teacherNames, const std::filesystem::path& path,
                           WorkbookBatch* batch = nullptr);
SaveResult WriteRoomTable(Workbook& book, const TemplateLayout& layout, const SchoolModel& model,
                          const PublicRoom& room, const LocalTime& today, const std::filesystem::path& path,
                          WorkbookBatch* batch = nullptr);

}  // namespace kestrin::spreadsheet

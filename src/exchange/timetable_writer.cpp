/*
 * Fills timetables into template sheets and saves them. FillTimetable is the common core: it
 * clears the template's slot cells, writes the title line, then asks a per-slot callback for each
 * cell's text. The teacher, class and room fills differ only in title and callback. The Write
 * functions fill the first sheet of a shared book, then either save it at once or stage it in a
 * WorkbookBatch. Cells are placed through the layout's day columns and period rows, shifted by an
 * offset, so the same code serves blocks within grouped workbooks.
 */
#include "exchange/timetable_writer.h"

#include "exchange/template_default.h"
#include "model/cell_text.h"
#include "rules/counting.h"

#include <algorithm>
#include <functional>

namespace kestrin::spreadsheet {
namespace {

// Course first, then the other party's name on its own line when asked for.
std::string CourseWithName(std::string_view cell, bool withName) {
    // Without a colon split, the cell is returned as it stands. With one, the tail comes first and
    // the head follows on a second line only when withName is set.
    const CellParts parts = SplitCell(cell);
    if (!parts.hasColon) return std::string(cell);
    std::string out(parts.tail);
    if (withName) out.append("\n").append(parts.head);
    return out;
}

SaveResult SaveFirstSheetBook(const Workbook& book, const std::filesystem::path& path, WorkbookBatch* batch) {
    // A null batch saves at once; otherwise the result comes from the batch's add.
    return batch ? batch->add(book, path, FileFormat::Xls) : saveWorkbook(book, path, FileFormat::Xls);
}

}  // namespace

void FillTimetable(Sheet& sheet, const TemplateLayout& layout, const SchoolInfo& info, const std::string& title,
                   const SlotText& slotText, CellPos offset) {
    // Clears the full kMaxDays by kMaxUsablePeriods grid, not just the exported days and periods.
    // The same sheet or block is refilled for each timetable, and a slot the next one leaves empty
    // must not keep the last one's text.
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxUsablePeriods; ++p) {
            const int c = layout.dayColumn[static_cast<std::size_t>(d)];
            const int r = layout.periodRow[static_cast<std::size_t>(p)];
            // A negative day column or period row means the template has no cell for that slot.
            if (c >= 0 && r >= 0) sheet.clearValue(offset.row + r, offset.column + c);
        }
    // The school's line follows the title, as on a printed page.
    const std::string school = info.termLine();
    sheet.setText(offset.row + kTemplateTitleCell.row, offset.column + kTemplateTitleCell.column,
                  school.empty() ? title : title + "    " + school);
    for (int d = 1; d <= ExportDays(info); ++d)
        for (int p = 1; p <= ExportPeriods(info); ++p) {
            const int c = layout.dayColumn[static_cast<std::size_t>(d)];
            const int r = layout.periodRow[static_cast<std::size_t>(p)];
            if (c < 0 || r < 0) continue;
            const std::string text = slotText(d, p);
            // Empty texts are skipped, so the cell stays cleared from the first loop.
            if (!text.empty()) sheet.setText(offset.row + r, offset.column + c, text);
        }
}

std::string TeacherTableCellText(std::string_view cell, bool classNames) { return CourseWithName(cell, classNames); }

std::string ClassTableCellText(std::string_view cell, bool teacherNames) {
    // Cells with an odd-even marker are kept whole, without splitting out course and name.
    if (HasOddEvenMarker(cell)) return std::string(cell);
    return CourseWithName(cell, teacherNames);
}

std::string RoomTableCellText(const SchoolModel& model, const PublicRoom& room, int day, int period) {
    std::string out;
    for (const std::string& className : room.classes) {
        const SchoolClass* c = model.FindClass(className);
        // A room class that is not in the model is skipped.
        if (!c) continue;
        const std::string& cell = c->timetable.at(day, period);
        for (const std::string& course : room.courses)
            if (LessonsOfCourseInCell(cell, course) > 0) out += className + "[" + course + "]:";
    }
    // Teaching classes meeting in the room at their block's slots.
    for (const TeachingClass& t : model.electives.teachingClasses) {
        // findBlock is called only for teaching classes held in this room. A block that is not
        // found leaves b null, and the class is skipped.
        const ElectiveBlock* b = t.room == room.name ? model.electives.findBlock(t.block) : nullptr;
        if (b && std::find(b->slots.begin(), b->slots.end(), std::pair{day, period}) != b->slots.end())
            out += t.name + "[" + t.course + "]:";
    }
    return out;
}

std::string ChineseDate(const LocalTime& t) {
    // No zero padding: month 3 and day 7 give 3月7日.
    return std::to_string(t.year) + "年" + std::to_string(t.month) + "月" + std::to_string(t.day) + "日";
}

void FillTeacherTable(Sheet& sheet, const TemplateLayout& layout, const SchoolInfo& info, const Teacher& teacher,
                      bool classNames, CellPos offset) {
    FillTimetable(
        sheet, layout, info, "教师：" + teacher.name,
        [&](int d, int p) { return TeacherTableCellText(teacher.timetable.at(d, p), classNames); }, offset);
}

void FillClassTable(Sheet& sheet, const TemplateLayout& layout, const SchoolInfo& info, const SchoolClass& schoolClass,
                    bool teacherNames, CellPos offset) {
    FillTimetable(
        sheet, layout, info, "班级：" + schoolClass.name,
        [&](int d, int p) { return ClassTableCellText(schoolClass.timetable.at(d, p), teacherNames); }, offset);
}

void FillRoomTable(Sheet& sheet, const TemplateLayout& layout, const SchoolModel& model, const PublicRoom& room,
                   const LocalTime& today, CellPos offset) {
    FillTimetable(
        sheet, layout, model.info, "教室名称：" + room.name + "             日期：" + ChineseDate(today),
        [&](int d, int p) { return RoomTableCellText(model, room, d, p); }, offset);
}

SaveResult WriteTeacherTable(Workbook& book, const TemplateLayout& layout, const SchoolInfo& info,
                             const Teacher& teacher, bool classNames, const std::filesystem::path& path,
                             WorkbookBatch* batch) {
    // The first sheet of the shared book is overwritten in place, so each call replaces the
    // previous timetable's cells.
    FillTeacherTable(*book.sheet(0), layout, info, teacher, classNames);
    return SaveFirstSheetBook(book, path, batch);
}

SaveResult WriteClassTable(Workbook& book, const TemplateLayout& layout, const SchoolInfo& info,
                           const SchoolClass& schoolClass, bool teacherNames, const std::filesystem::path& path,
                           WorkbookBatch* batch) {
    FillClassTable(*book.sheet(0), layout, info, schoolClass, teacherNames);
    return SaveFirstSheetBook(book, path, batch);
}

SaveResult WriteRoomTable(Workbook& book, const TemplateLayout& layout, const SchoolModel& model,
                          const PublicRoom& room, const LocalTime& today, const std::filesystem::path& path,
                          WorkbookBatch* batch) {
    FillRoomTable(*book.sheet(0), layout, model, room, today);
    return SaveFirstSheetBook(book, path, batch);
}

}  // namespace kestrin::spreadsheet

/*
 * Builds the printed workbooks for the elective classes: each student's week, one workbook per
 * administrative class with a sheet per student, the week of every teaching-class room, and the
 * roster workbook of all teaching classes. WriteStudentWorkbooks groups the students by class and
 * gives each a BookGroup. Its filler calls FillStudentTable, which hands StudentTableCellText to
 * FillTimetable cell by cell; the room sheets work the same way through roomCell. The fillers hold
 * references to the model and the layout, so both must stay alive while the books are written.
 */
#include "exchange/student_workbooks.h"

#include "exchange/timetable_books.h"
#include "exchange/timetable_paths.h"
#include "exchange/timetable_writer.h"
#include "reports/student_week.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace kestrin::spreadsheet {

namespace {

namespace fs = std::filesystem;

// Gives the placeholder only when the text is empty, e.g. a teaching class without a teacher shows
// "（无教师）".
std::string orNone(const std::string& text, const char* none) { return text.empty() ? none : text; }

// Joins each slot of the block as day name plus row label, separated by single spaces, e.g. slots
// (1,3),(3,5) give kDayNames[1]+rowLabel(3), a space, then kDayNames[3]+rowLabel(5); a null block
// gives "".
std::string slotsText(const SchoolModel& m, const ElectiveBlock* b) {
    std::string out;
    if (b)
        for (const auto& [d, p] : b->slots)
            out += (out.empty() ? "" : " ") + std::string(kDayNames[d]) + m.info.rowLabel(p);
    return out;
}

// The rooms the teaching classes meet in, in the order they first appear.
std::vector<std::string> teachingRooms(const Electives& e) {
    std::vector<std::string> out;
    for (const TeachingClass& t : e.teachingClasses)
        if (!t.room.empty() && std::find(out.begin(), out.end(), t.room) == out.end()) out.push_back(t.room);
    return out;
}

// Lists every teaching class in this room whose block has this slot, one per line pair: two
// classes give "A\nT1\nB\nT2". Classes in other rooms, and classes whose block findBlock cannot
// find, are skipped.
std::string roomCell(const SchoolModel& m, const std::string& room, int day, int period) {
    std::string out;
    for (const TeachingClass& t : m.electives.teachingClasses) {
        const ElectiveBlock* b = t.room == room ? m.electives.findBlock(t.block) : nullptr;
        if (!b || std::find(b->slots.begin(), b->slots.end(), std::pair{day, period}) == b->slots.end()) continue;
        out += (out.empty() ? "" : "\n") + t.name + "\n" + orNone(t.teacher, "（无教师）");
    }
    return out;
}

}  // namespace

// A student whose class name matches no class gets an empty cell in every slot.
std::string StudentTableCellText(const SchoolModel& m, const Student& s, int day, int period) {
    const SchoolClass* home = m.FindClass(s.className);
    if (!home) return {};
    const std::string& cell = home->timetable.at(day, period);
    // A cell that belongs to no elective block is shown as the class timetable shows it. In a
    // block cell, the student's teaching class of that block is shown, or "自习" when the student
    // has none.
    const ElectiveBlock* b = BlockOfClassCell(m.electives, cell);
    if (!b) return ClassTableCellText(cell, true);
    const TeachingClass* t = TeachingClassOf(m.electives, s, b->name);
    if (!t) return "自习";
    return t->name + "\n" + orNone(t->teacher, "（无教师）") + " " + orNone(t->room, "（无教室）");
}

void FillStudentTable(Sheet& sheet, const TemplateLayout& layout, const SchoolModel& m, const Student& s,
                      CellPos offset) {
    FillTimetable(
        sheet, layout, m.info, "学生：" + s.name + "（" + s.id + "）  行政班：" + s.className,
        [&](int d, int p) { return StudentTableCellText(m, s, d, p); }, offset);
}

StudentBooksResult WriteStudentWorkbooks(const SchoolModel& m, const Workbook& templateBook,
                                         const TemplateLayout& layout, const fs::path& folder) {
    StudentBooksResult result;
    const fs::path books = folder / kStudentBooksFolder;
    std::error_code ec;
    // The error code is discarded, and the is_directory check decides instead: an existing folder
    // passes, and a failure gives a single failure line and no workbooks at all.
    fs::create_directories(books, ec);
    if (!fs::is_directory(books)) {
        result.failures.push_back(books.string() + "：无法创建文件夹");
        return result;
    }
    // The classes in the order the school lists them; students in their order.
    std::map<std::string, std::vector<const Student*>> byClass;
    // The pointers point into m.electives.students. Each class keeps its students in list order.
    for (const Student& s : m.electives.students) byClass[s.className].push_back(&s);
    // Every workbook either adds one to written or adds one failure line naming its path and the
    // save error.
    auto save = [&](const std::vector<BookGroup>& groups, const fs::path& path) {
        if (const SaveResult saved = WriteGroupedBook(templateBook, groups, false, path, {}); saved)
            ++result.written;
        else
            result.failures.push_back(path.string() + "：" + saved.error);
    };
    auto classBook = [&](const std::string& className, const std::vector<const Student*>& students) {
        std::vector<BookGroup> groups;
        for (const Student* s : students)
            groups.push_back({s->id + " " + s->name, {[&m, &layout, s](Sheet& sheet, CellPos at) {
                                  FillStudentTable(sheet, layout, m, *s, at);
                              }}});
        save(groups, books / (SafePathComponent(className + "学生课表") + ".xls"));
    };
    // Walking m.classes gives the school's order. Each matched entry is erased, so the next loop
    // sees only class names missing from m.classes and writes them in map order.
    for (const SchoolClass& c : m.classes)
        if (const auto it = byClass.find(c.name); it != byClass.end()) {
            classBook(c.name, it->second);
            byClass.erase(it);
        }
    for (const auto& [className, students] : byClass) classBook(className, students);  // a class the school lacks

    std::vector<BookGroup> rooms;
    for (const std::string& room : teachingRooms(m.electives))
        rooms.push_back({room, {[&m, &layout, room](Sheet& sheet, CellPos at) {
                             FillTimetable(
                                 sheet, layout, m.info, "教室名称：" + room,
                                 [&](int d, int p) { return roomCell(m, room, d, p); }, at);
                         }}});
    // With no rooms in use, no room workbook is written and written is not counted up.
    if (!rooms.empty()) save(rooms, folder / kTeachingRoomBook);
    return result;
}

SaveResult WriteRosterWorkbook(const SchoolModel& m, const fs::path& path) {
    // An extension that formatFromExtension does not recognise falls back to .xls.
    const FileFormat format = formatFromExtension(path).value_or(FileFormat::Xls);
    Workbook book(format);
    for (const TeachingClass& t : m.electives.teachingClasses) {
        Sheet* sheet = book.addSheet(SafeSheetName(t.name));
        // When addSheet refuses a name (gives null), the suffixes "(2)" through "(999)" are tried.
        // If all are refused, the whole roster fails with a message and nothing is saved.
        for (int n = 2; !sheet && n < 1000; ++n)
            sheet = book.addSheet(SafeSheetName(t.name, "(" + std::to_string(n) + ")"));
        if (!sheet) return {"无法为“" + t.name + "”建立工作表"};
        const ElectiveBlock* b = m.electives.findBlock(t.block);
        // Row 0 holds the heading, row 1 the column titles, and the students fill rows from 2
        // onward.
        sheet->setText(0, 0,
                       "教学班名单：" + t.name + "  教师：" + orNone(t.teacher, "（无）") + "  教室：" +
                           orNone(t.room, "（无）") + "  时段：" + t.block + " " + slotsText(m, b) + "  共" +
                           std::to_string(t.students.size()) + "人");
        const char* heads[] = {"学号", "姓名", "性别", "行政班"};
        for (int c = 0; c < 4; ++c) sheet->setText(1, c, heads[c]);
        int row = 2;
        for (const std::string& id : t.students) {
            const Student* s = m.electives.findStudent(id);
            sheet->setText(row, 0, id);
            // An id that findStudent cannot resolve still gets its row, with the placeholder in
            // place of the name.
            if (s) {
                sheet->setText(row, 1, s->name);
                sheet->setText(row, 2, s->gender);
                sheet->setText(row, 3, s->className);
            } else {
                sheet->setText(row, 1, "（学号不存在）");
            }
            ++row;
        }
        // Column 0 (学号) is width 14; columns 1 to 3 are width 10.
        sheet->setColumnWidth(0, 0, 14);
        sheet->setColumnWidth(1, 3, 10);
    }
    // With no teaching classes, an error is returned instead of an empty file.
    if (book.sheetCount() == 0) return {"没有教学班"};
    return saveWorkbook(book, path, format);
}

}  // namespace kestrin::spreadsheet

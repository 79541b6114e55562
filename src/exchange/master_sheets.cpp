/*
 * Writes and reads back the two master sheets of the data workbook, one row per class or teacher
 * with its raw cell texts under fifteen period columns per weekday. Writing adds the sheet, puts
 * day names and period numbers in rows 0 and 1, then one row per owner in list order. Reading
 * walks rows from the first data row until a name cell comes out empty, matches each name through
 * a caller-given finder and hands each cleaned, non-empty cell to a caller-given store. The class
 * and teacher variants differ only in sheet name, list and model accessors.
 */
#include "exchange/master_sheets.h"

#include "exchange/data_workbook_layout.h"

#include <string>
#include <string_view>

namespace kestrin {

namespace dw = data_workbook;
using spreadsheet::Sheet;

namespace {

// Row 0: each weekday's name over its merged block; row 1: periods 1..15.
void writeDayBlocks(Sheet& sheet) {
    for (int d = 1; d <= kMaxDays; ++d) {
        // Worked example: day 2 starts at MasterColumn(2, 1) = 1 + 15 = 16, so its merged header
        // spans columns 16..30 of row 0.
        const int first = MasterColumn(d, 1);
        sheet.merge({0, 0, first, first + kMasterPeriodsPerDay - 1});
        // kDayNames is indexed by the day number 1..kMaxDays, not from 0.
        sheet.setText(0, first, kDayNames[static_cast<std::size_t>(d)]);
        for (int p = 1; p <= kMasterPeriodsPerDay; ++p) sheet.setText(1, MasterColumn(d, p), std::to_string(p));
    }
}

// One row per owner: its name, then its filled cells at their day and period.
template <typename List>
void writeOwnerRows(Sheet& sheet, const List& owners) {
    // Rows follow the list's order, so row kMasterFirstDataRow + i holds the i-th owner.
    int row = kMasterFirstDataRow;
    for (const auto& owner : owners) {
        sheet.setText(row, 0, owner.name);
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMasterPeriodsPerDay; ++p)
                if (const std::string& text = owner.timetable.at(d, p); !text.empty())
                    sheet.setText(row, MasterColumn(d, p), text);
        ++row;
    }
}

template <typename List>
bool writeMasterSheet(std::string_view name, const List& owners, spreadsheet::Workbook& workbook, Prompter& prompter,
                      const char* failure) {
    // An empty list adds no sheet and still counts as success; reading later finds no sheet and
    // returns 0.
    if (owners.empty()) return true;  // nothing to show, not even the day blocks
    Sheet* sheet = workbook.addSheet(name);
    if (!sheet) {
        prompter.inform(failure, kReminderTitle);
        return false;
    }
    writeDayBlocks(*sheet);
    writeOwnerRows(*sheet, owners);
    return true;
}

// Reads rows from row 2 until the name cell is empty; `find` gives the owner
// of a name (or null), `store` takes each non-empty cell.
template <typename Find, typename Store>
int readMasterSheet(const spreadsheet::Workbook& workbook, std::string_view name, const KeptTeacherNames& kept,
                    Find find, Store store) {
    const Sheet* sheet = workbook.findSheet(name);
    if (!sheet) return 0;
    int read = 0;
    // The loop stops only at an empty name; an unknown name still moves on to the next row through
    // the loop's ++row.
    for (int row = kMasterFirstDataRow;; ++row) {
        const std::string& raw = sheet->text(row, 0);
        // A name in the kept set is used raw so its blanks survive; any other name goes through
        // CellName and NormaliseBrackets first.
        const std::string ownerName = kept.contains(raw) ? raw : dw::NormaliseBrackets(dw::CellName(*sheet, row, 0));
        if (ownerName.empty()) break;
        auto* owner = find(ownerName);
        // Rows of unknown names are neither counted nor stored, and reading goes on below them.
        if (!owner) continue;
        ++read;
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMasterPeriodsPerDay; ++p)
                if (std::string text = CleanLessonText(sheet->text(row, MasterColumn(d, p)), kept); !text.empty())
                    store(*owner, d, p, std::move(text));
    }
    return read;
}

}  // namespace

// Repeatedly finds the earliest spot where any kept name is followed by ":", passes the text
// before it through NameKey, appends the kept name untouched and carries on after the name. The
// ":" stays in `raw` and goes through NameKey with the next piece.
std::string CleanLessonText(std::string_view raw, const KeptTeacherNames& kept) {
    std::string out;
    for (;;) {
        std::size_t at = std::string_view::npos;
        const std::string* hit = nullptr;
        for (const std::string& name : kept)
            if (const std::size_t pos = raw.find(name + ":"); pos < at) {
                at = pos;
                hit = &name;
            }
        // No kept name remains, so the rest is passed through NameKey whole; text with no kept
        // names at all takes only this path.
        if (!hit) return out + dw::NameKey(raw);
        out += dw::NameKey(raw.substr(0, at)) + *hit;
        // Drops the text up to the end of the name only, leaving the ":" at the front of `raw`.
        raw.remove_prefix(at + hit->size());
    }
}

// On failure the Chinese message below is shown through the prompter and false comes back.
bool WriteClassMasterSheet(const SchoolModel& model, spreadsheet::Workbook& workbook, Prompter& prompter) {
    return writeMasterSheet(dw::kClassMasterSheet, model.classes, workbook, prompter,
                            "创建【班级总表】表失败，请联系管理员处理");
}

bool WriteTeacherMasterSheet(const SchoolModel& model, spreadsheet::Workbook& workbook, Prompter& prompter) {
    return writeMasterSheet(dw::kTeacherMasterSheet, model.teachers, workbook, prompter,
                            "创建【教师总表】失败，请联系管理员处理");
}

int ReadClassMasterSheet(SchoolModel& model, const spreadsheet::Workbook& workbook, const KeptTeacherNames& kept) {
    return readMasterSheet(
        workbook, dw::kClassMasterSheet, kept, [&](const std::string& n) { return model.FindClass(n); },
        [](SchoolClass& c, int d, int p, std::string text) { c.timetable.put(d, p, std::move(text)); });
}

int ReadTeacherMasterSheet(SchoolModel& model, const spreadsheet::Workbook& workbook, const KeptTeacherNames& kept) {
    return readMasterSheet(
        workbook, dw::kTeacherMasterSheet, kept, [&](const std::string& n) { return model.FindTeacher(n); },
        [](Teacher& t, int d, int p, std::string text) { t.timetable.put(d, p, std::move(text)); });
}

}  // namespace kestrin

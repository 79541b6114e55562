/*
 * Fills the school master summary workbook from a template: the school's own when it holds at
 * least one of the four summary sheets, otherwise the built-in layout. For each horizontal and
 * vertical class or teacher sheet present, it writes every entity's name and cell texts, boxes
 * cells the template left plain, hides day blocks beyond the school's week, and saves the book as
 * .xls. Horizontal sheets give each entity two rows; vertical sheets give each a column and are
 * capped at the .xls column limit, with the overflow reported once after all sheets.
 */
#include "exchange/school_master_workbook.h"

#include "exchange/template_default.h"
#include "exchange/template_summary.h"
#include "model/cell_text.h"
#include "rules/counting.h"
#include "workbook/workbook_io.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kestrin::spreadsheet {
namespace {

using namespace summary_layout;

// The last column an .xls sheet has; the vertical sheets put one class or
// teacher per column.
constexpr int kLastXlsColumn = 255;

// One line of the tables: a class or a teacher with its timetable.
struct MasterEntity {
    // Pointers into the model, which must outlive the vector; WriteSchoolMasterWorkbook builds and
    // uses them within one call.
    const std::string* name;
    const TextGrid* timetable;
};

std::string CourseShown(std::string_view course, int style) {
    // Without the full-names flag the course is cut to the length FirstCharLength gives.
    if (style & kSummaryFullCourseNames) return std::string(course);
    return std::string(course.substr(0, FirstCharLength(course)));
}

// Formats a cell that the template left plain, so that lines beyond the
// template's own are boxed like the header.
void BoxIfPlain(Sheet& s, int row, int column, FormatId boxed) {
    // Cells that carry a format from the template keep it.
    if (s.formatId(row, column) == kDefaultFormat) s.setFormatId(row, column, boxed);
}

void PutName(Sheet& s, const CellRange& range, const std::string& name, FormatId boxed) {
    for (int r = range.firstRow; r <= range.lastRow; ++r)
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) BoxIfPlain(s, r, c, boxed);
    s.setText(range.firstRow, range.firstColumn, name);
    // A merge is added only when none starts at that corner, so a template's own merge is not
    // doubled.
    if (!s.mergeAt(range.firstRow, range.firstColumn)) s.merge(range);
}

// Calls put(day, period, texts) for every filled slot of the timetable.
void ForEachMasterCell(const TextGrid& grid, int style,
                       const std::function<void(int, int, const MasterCellTexts&)>& put) {
    // Walks every day up to kMaxDays, not just the school's; unused day blocks are hidden
    // afterwards.
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kPeriodsPerBlock; ++p) {
            const std::string& cell = grid.at(d, p);
            if (!cell.empty()) put(d, p, MasterCellTextsOf(cell, style));
        }
}

void FillHorizontal(Sheet& s, const std::vector<MasterEntity>& entities, int style, FormatId boxed) {
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // Entity i takes rows kFirstDataRow + 2i and the row below it: course texts on top, names
        // underneath, so i = 3 uses kFirstDataRow + 6 and + 7.
        const int row = kFirstDataRow + 2 * static_cast<int>(i);
        PutName(s, {row, row + 1, 0, 0}, *entities[i].name, boxed);
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kPeriodsPerBlock; ++p) {
                BoxIfPlain(s, row, HorizontalColumn(d, p), boxed);
                BoxIfPlain(s, row + 1, HorizontalColumn(d, p), boxed);
            }
        ForEachMasterCell(*entities[i].timetable, style, [&](int d, int p, const MasterCellTexts& t) {
            s.setText(row, HorizontalColumn(d, p), t.course);
            if (!t.name.empty()) s.setText(row + 1, HorizontalColumn(d, p), t.name);
        });
    }
}

// Returns the number of classes or teachers that did not fit.
std::size_t FillVertical(Sheet& s, const std::vector<MasterEntity>& entities, int style, FormatId boxed) {
    // Counts the columns from kFirstNameColumn through 255 inclusive.
    constexpr int kColumns = kLastXlsColumn - kFirstNameColumn + 1;
    const std::size_t room = static_cast<std::size_t>(kColumns);
    const std::size_t count = std::min(entities.size(), room);
    for (std::size_t i = 0; i < count; ++i) {
        const int column = kFirstNameColumn + static_cast<int>(i);
        PutName(s, {0, 1, column, column}, *entities[i].name, boxed);
        for (int r = kFirstDataRow; r < kFirstDataRow + kRowsPerDay * kMaxDays; ++r) BoxIfPlain(s, r, column, boxed);
        ForEachMasterCell(*entities[i].timetable, style, [&](int d, int p, const MasterCellTexts& t) {
            s.setText(VerticalRow(d, p), column, t.course);
            if (!t.name.empty()) s.setText(VerticalRow(d, p) + 1, column, t.name);
        });
    }
    // Entities past the cap are missing from this sheet but still present on the horizontal one.
    return entities.size() - count;
}

// Day blocks the school does not use are hidden, not removed, so that the
// template stays the same for every school.
void HideUnusedDays(Sheet& s, bool horizontal, int days) {
    for (int d = days + 1; d <= kMaxDays; ++d) {
        if (horizontal) {
            s.setColumnHidden(HorizontalColumn(d, 1), HorizontalColumn(d, kPeriodsPerBlock), true);
        } else {
            for (int r = VerticalRow(d, 1); r < VerticalRow(d, 1) + kRowsPerDay; ++r) s.setRowHidden(r, true);
        }
    }
}

bool HasAnyMasterSheet(const Workbook& book) {
    for (const char* name :
         {kClassHorizontalSheet, kClassVerticalSheet, kTeacherHorizontalSheet, kTeacherVerticalSheet})
        if (book.findSheet(name)) return true;
    return false;
}

// The school's own summary template when there is one to fill; a file that
// cannot be read or has none of the four sheets would give an empty master
// workbook, so the user is told and the built-in layout is used.
Workbook LoadSummaryTemplate(const std::filesystem::path& path, Prompter& prompter) {
    std::error_code ec;
    // An empty path or a path that is not a regular file falls back silently, with no message.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return BuildDefaultSummaryTemplate();
    LoadResult loaded = loadWorkbook(path);
    if (loaded && HasAnyMasterSheet(*loaded.workbook)) return std::move(*loaded.workbook);
    // The reason is either the missing summary sheets or the load error.
    const std::string why = loaded ? std::string("其中没有“") + kClassHorizontalSheet + "”等总表工作表" : loaded.error;
    prompter.inform("总表模板" + path.string() + "不能使用（" + why + "），学校总课表改用内置的格式", kReminderTitle);
    return BuildDefaultSummaryTemplate();
}

}  // namespace

MasterCellTexts MasterCellTextsOf(std::string_view cell, int style) {
    const bool names = (style & kSummaryNames) != 0;
    PairParts pair;
    if (HasOddEvenMarker(cell) && SplitPairCell(cell, pair)) {
        // Both halves of an odd/even cell are joined with "/", the teacher names too when
        // kSummaryNames is set.
        MasterCellTexts t{CourseShown(pair.course1, style) + "/" + CourseShown(pair.course2, style), {}};
        if (names) t.name = std::string(pair.teacher1) + "/" + std::string(pair.teacher2);
        return t;
    }
    const CellParts parts = SplitCell(cell);
    // A cell without a colon is shown whole as the course, with no name line.
    if (!parts.hasColon) return {std::string(cell), {}};
    return {CourseShown(parts.tail, style), names ? std::string(parts.head) : std::string()};
}

bool WriteSchoolMasterWorkbook(const SchoolModel& model, const std::filesystem::path& path,
                               const std::filesystem::path& summaryTemplatePath, int summaryTableStyle,
                               Prompter& prompter) {
    Workbook book = LoadSummaryTemplate(summaryTemplatePath, prompter);
    // The output is always .xls, whatever format the template was read from.
    book.setFormat(FileFormat::Xls);
    // One boxed format is added to the book and shared by every sheet's padding cells.
    const FormatId boxed = book.addFormat(makeBoxedFormat("宋体", 10));

    std::vector<MasterEntity> classes;
    for (const SchoolClass& c : model.classes) classes.push_back({&c.name, &c.timetable});
    std::vector<MasterEntity> teachers;
    for (const Teacher& t : model.teachers) teachers.push_back({&t.name, &t.timetable});

    const int days = ExportDays(model.info);
    std::size_t leftOut = 0;
    struct Target {
        const char* sheet;
        const std::vector<MasterEntity>* entities;
        bool horizontal;
    };
    for (const Target& t :
         {Target{kClassHorizontalSheet, &classes, true}, Target{kClassVerticalSheet, &classes, false},
          Target{kTeacherHorizontalSheet, &teachers, true}, Target{kTeacherVerticalSheet, &teachers, false}}) {
        Sheet* s = book.findSheet(t.sheet);
        // Sheets the template lacks are skipped.
        if (!s) continue;
        if (t.horizontal)
            FillHorizontal(*s, *t.entities, summaryTableStyle, boxed);
        else
            leftOut += FillVertical(*s, *t.entities, summaryTableStyle, boxed);
        HideUnusedDays(*s, t.horizontal, days);
    }
    if (leftOut > 0)
        prompter.inform("学校总课表的纵向表每张最多容纳" + std::to_string(kLastXlsColumn - kFirstNameColumn + 1) +
                            "个班级或教师，其余" + std::to_string(leftOut) + "个只写入了横向表",
                        kReminderTitle);

    // A failed save is reported with the writer's error text and returns false.
    if (const SaveResult saved = saveWorkbook(book, path, FileFormat::Xls); !saved) {
        prompter.inform("保存学校总表失败\n" + saved.error, kReminderTitle);
        return false;
    }
    return true;
}

}  // namespace kestrin::spreadsheet

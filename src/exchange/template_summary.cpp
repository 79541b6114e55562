#include "exchange/template_summary.h"

#include "model/time_grid.h"

#include <string>

namespace kestrin::spreadsheet {
namespace {

using namespace summary_layout;

constexpr int kLastHorizontalColumn = kFirstBlockColumn + kPeriodsPerBlock * kMaxDays - 1;  // 98

// Header of a horizontal sheet: the name column, then per weekday its name
// merged over the block and the period numbers below.
void BuildHorizontal(Sheet& s, const char* nameHeading, FormatId boxed) {
    s.setText(0, 0, nameHeading, boxed);
    s.setFormatId(1, 0, boxed);
    s.merge({0, 1, 0, 0});
    for (int d = 1; d <= kMaxDays; ++d) {
        const int first = HorizontalColumn(d, 1);
        for (int p = 1; p <= kPeriodsPerBlock; ++p) {
            s.setFormatId(0, first + p - 1, boxed);
            s.setNumber(1, first + p - 1, p, boxed);
        }
        s.setText(0, first, kDayNames[static_cast<std::size_t>(d)]);
        s.merge({0, 0, first, first + kPeriodsPerBlock - 1});
    }
    s.setColumnWidth(0, kLastHorizontalColumn, 8.43);
}

// Header of a vertical sheet: each weekday merged over its 28 rows in
// column 0, each period merged over its two rows in column 1.
void BuildVertical(Sheet& s, FormatId boxed) {
    s.setText(0, 0, "星期", boxed);
    s.setFormatId(1, 0, boxed);
    s.merge({0, 1, 0, 0});
    s.setText(0, 1, "节次", boxed);
    s.setFormatId(1, 1, boxed);
    s.merge({0, 1, 1, 1});
    for (int d = 1; d <= kMaxDays; ++d) {
        const int first = VerticalRow(d, 1);
        for (int r = first; r < first + kRowsPerDay; ++r) {
            s.setFormatId(r, 0, boxed);
            s.setFormatId(r, 1, boxed);
        }
        s.setText(first, 0, kDayNames[static_cast<std::size_t>(d)]);
        s.merge({first, first + kRowsPerDay - 1, 0, 0});
        for (int p = 1; p <= kPeriodsPerBlock; ++p) {
            const int row = VerticalRow(d, p);
            s.setNumber(row, 1, p);
            s.merge({row, row + 1, 1, 1});
        }
    }
    s.setColumnWidth(0, 1, 8.43);
}

}  // namespace

Workbook BuildDefaultSummaryTemplate() {
    Workbook book(FileFormat::Xls);
    const FormatId boxed = book.addFormat(makeBoxedFormat("宋体", 10));
    BuildHorizontal(*book.addSheet(kClassHorizontalSheet), "班级", boxed);
    BuildVertical(*book.addSheet(kClassVerticalSheet), boxed);
    BuildHorizontal(*book.addSheet(kTeacherHorizontalSheet), "教师", boxed);
    BuildVertical(*book.addSheet(kTeacherVerticalSheet), boxed);
    return book;
}

}  // namespace kestrin::spreadsheet

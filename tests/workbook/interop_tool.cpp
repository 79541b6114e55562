// A helper for the interoperability test: writes the shared test workbook
// with our codecs, fills cells of a template, and writes many strings.
//   spreadsheet_interop_tool spec OUT.xls|OUT.xlsx
//   spreadsheet_interop_tool strings OUT.xls|OUT.xlsx
//   spreadsheet_interop_tool formats OUT.xls|OUT.xlsx
//   spreadsheet_interop_tool fill TEMPLATE OUT SHEET!A1=text ...
#include <iostream>
#include <string>

#include "workbook/workbook_io.h"

using namespace kestrin::spreadsheet;

namespace {

// The output path's extension chooses the format; an unrecognised extension falls back to xls.
FileFormat formatOf(const std::string& path) { return formatFromExtension(path).value_or(FileFormat::Xls); }

// Holds the content that SharedTestWorkbook checks in files from other writers, so our codecs'
// output can be read by the same checks.
Workbook specWorkbook(FileFormat format) {
    Workbook wb(format);
    Sheet& s = *wb.addSheet("课表");
    const FormatId id = wb.addFormat(makeBoxedFormat());
    s.setText(0, 0, "初一(1)班 课程表", id);
    // Giving B1 to D1 the boxed format as well lets the border run around the whole merged range
    // A1:D1.
    for (int c = 1; c <= 3; ++c) s.setFormatId(0, c, id);  // the merged box's edges
    s.merge({0, 0, 0, 3});
    s.setText(1, 0, "星期一");
    s.setNumber(1, 1, 3.5);
    s.setNumber(1, 2, 42);
    s.setText(1, 3, "语文 数学 英语 体育");
    s.setText(2, 0, "张老师");
    s.setNumber(2, 1, -1.25);
    s.setText(3, 0, "隐藏行");
    s.setText(1, 5, "隐藏列");
    // The first two arguments are the first and last column, so only column B gets width 20.
    s.setColumnWidth(1, 1, 20);
    // Column F is hidden, and the text placed in it gives the hidden column content.
    s.setColumnHidden(5, 5, true);
    s.setRowHeight(0, 30);
    s.setRowHidden(3, true);
    Sheet& second = *wb.addSheet("Sheet2");
    second.setText(0, 0, "第二页");
    second.setNumber(0, 1, 1000000);
    return wb;
}

// The strings of the shared string-table stress check, one per row.
Workbook stringsWorkbook(FileFormat format) {
    Workbook wb(format);
    Sheet& s = *wb.addSheet("字符串");
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        if (i % 3 == 0) {
            for (int k = 0; k <= i % 7; ++k) t += "row" + std::to_string(i);
        } else {
            t = "第" + std::to_string(i) + "节 语文/数学 初二(" + std::to_string(i % 9 + 1) + ")班 ";
            for (int k = 0; k < i % 50; ++k) t += "课";
        }
        s.setText(i, 0, t);
    }
    return wb;
}

// One cell per kind of format setting, for comparing our view of a file
// with an independent reader's view of it.
Workbook formatsWorkbook(FileFormat format) {
    Workbook wb(format);
    Sheet& s = *wb.addSheet("格式");
    // Writes the label unformatted in column A and formatted in column B. Each call adds its
    // format to the workbook.
    auto put = [&](int row, const char* label, const CellFormat& f) {
        s.setText(row, 0, label);
        s.setText(row, 1, label, wb.addFormat(f));
    };
    CellFormat f;
    f.font = makeFont("黑体", 14);
    f.font.bold = true;
    put(0, "黑体 14 加粗", f);
    f = CellFormat{};
    f.font = makeFont("Arial", 9.5);
    f.font.italic = true;
    put(1, "Arial 9.5", f);
    // The five horizontal and vertical alignments are paired by position, and wrap is switched on
    // for odd i.
    const HAlign hs[] = {HAlign::Left, HAlign::Center, HAlign::Right, HAlign::Fill, HAlign::Justify};
    const VAlign vs[] = {VAlign::Top, VAlign::Center, VAlign::Bottom, VAlign::Justify, VAlign::Distributed};
    for (int i = 0; i < 5; ++i) {
        f = CellFormat{};
        f.halign = hs[i];
        f.valign = vs[i];
        f.wrap = i % 2;
        put(2 + i, "对齐", f);
    }
    const BorderStyle lines[] = {BorderStyle::Thin,  BorderStyle::Medium, BorderStyle::Dashed, BorderStyle::Dotted,
                                 BorderStyle::Thick, BorderStyle::Double, BorderStyle::Hair,   BorderStyle::Thin};
    // Only i = 0 and i = 4 run, filling rows 7 and 8. Each side gets its own style and colour, and
    // the bottom side uses the automatic colour.
    for (int i = 0; i < 8; i += 4) {
        f = CellFormat{};
        f.border(BorderSide::Left) = {lines[i], Color::indexed(8)};
        f.border(BorderSide::Right) = {lines[i + 1], Color::indexed(10)};
        f.border(BorderSide::Top) = {lines[i + 2], Color::indexed(12)};
        f.border(BorderSide::Bottom) = {lines[i + 3], Color::automatic()};
        put(7 + i / 4, "边框", f);
    }
    // No date formats: one of the readers turns such cells into dates it cannot print.
    const char* codes[] = {"0.00", "0%", "#,##0", "@", "0.0\"节\"", "0.0"};
    // Rows 9 to 14 hold 1234.5 in column B, each with one of the six codes.
    for (int i = 0; i < 6; ++i) {
        f = CellFormat{};
        f.numberFormat = codes[i];
        s.setNumber(9 + i, 1, 1234.5, wb.addFormat(f));
    }
    // The range fields are first row, last row, first column, last column, so this merges A16:C17.
    s.merge({15, 16, 0, 2});
    s.setRowHeight(15, 24.75);
    // Columns C and D get width 30.5.
    s.setColumnWidth(2, 3, 30.5);
    return wb;
}

// Returns the exit status: 0 when saved, 1 after printing the save error.
int save(const Workbook& wb, const std::string& path) {
    const SaveResult saved = saveWorkbook(wb, path);
    if (!saved) std::cerr << saved.error << "\n";
    return saved ? 0 : 1;
}

}  // namespace

// Exits with 0 on success, 1 when loading or saving fails, and 2 for bad usage or a bad cell
// argument.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "spec" && argc == 3) return save(specWorkbook(formatOf(argv[2])), argv[2]);
    if (mode == "strings" && argc == 3) return save(stringsWorkbook(formatOf(argv[2])), argv[2]);
    if (mode == "formats" && argc == 3) return save(formatsWorkbook(formatOf(argv[2])), argv[2]);
    if (mode == "fill" && argc >= 4) {
        LoadResult loaded = loadWorkbook(argv[2]);
        if (!loaded) {
            std::cerr << loaded.error << "\n";
            return 1;
        }
        // Each remaining argument has the form SHEET!CELL=text. For example, 课表!C4=语文 puts 语文 into
        // C4 of sheet 课表.
        for (int i = 4; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto bang = arg.find('!');
            const auto eq = arg.find('=');
            // The parts are cut out before they are checked; all four checks are then made
            // together before pos or sheet is used.
            const auto pos = parseCellName(arg.substr(bang + 1, eq - bang - 1));
            Sheet* sheet = loaded.workbook->findSheet(arg.substr(0, bang));
            if (bang == std::string::npos || eq == std::string::npos || !pos || !sheet) {
                std::cerr << "bad cell " << arg << "\n";
                return 2;
            }
            // The text is everything after the first '=', so later '=' signs are kept in the cell.
            sheet->setText(pos->row, pos->column, arg.substr(eq + 1));
        }
        // Only reached after every argument was applied; one bad argument exits before anything is
        // written.
        return save(*loaded.workbook, argv[3]);
    }
    std::cerr << "usage: spreadsheet_interop_tool spec|strings|formats OUT | fill TEMPLATE OUT SHEET!A1=text...\n";
    return 2;
}

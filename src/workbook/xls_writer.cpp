// Writes a workbook as a BIFF8 stream inside a compound file.
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "workbook/byte_io.h"
#include "workbook/codecs.h"
#include "workbook/container.h"
#include "workbook/text_codec.h"
#include "workbook/workbook_error.h"
#include "workbook/xls_records.h"

namespace kestrin::spreadsheet {
namespace {

using namespace xls;

// Limit in UTF-16 units for cell text and custom format codes; longer text is cut both when the
// SST is built and in putLongString.
constexpr std::size_t kMaxCellChars = 32767;
// Total XF cap with the 15 style XFs included; collectTables throws once 15 plus the distinct cell
// formats passes it, so at most 4035 cell formats fit.
constexpr std::size_t kMaxXfs = 4050;

// True when every unit is below 0x100, so each fits one byte; an empty string also counts as
// fitting and gets the compressed flag.
bool fitsInOneByte(const std::u16string& s) {
    return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x100; });
}

// Compressed output keeps only the low byte of each unit, so callers must check fitsInOneByte
// first; otherwise each unit goes out as two bytes through u16.
void putChars(LittleEndianWriter& w, std::u16string_view s, bool compressed) {
    for (char16_t c : s) {
        if (compressed)
            w.u8(static_cast<std::uint8_t>(c));
        else
            w.u16(c);
    }
}

// Strings with a one-byte length (sheet and font names).
void putShortString(LittleEndianWriter& w, std::string_view utf8) {
    // The length field is a single byte, so the text is cut to 255 units; then come the length, a
    // width flag of 0 for one-byte or 1 for two-byte characters, and the characters.
    std::u16string s = toUtf16(utf8);
    if (s.size() > 255) s.resize(255);
    const bool compressed = fitsInOneByte(s);
    w.u8(static_cast<std::uint8_t>(s.size()));
    w.u8(compressed ? 0 : 1);
    putChars(w, s, compressed);
}

void putLongString(LittleEndianWriter& w, std::string_view utf8) {
    // Same layout as putShortString but with a two-byte length and the kMaxCellChars limit.
    std::u16string s = toUtf16(utf8);
    if (s.size() > kMaxCellChars) s.resize(kMaxCellChars);
    const bool compressed = fitsInOneByte(s);
    w.u16(static_cast<std::uint16_t>(s.size()));
    w.u8(compressed ? 0 : 1);
    putChars(w, s, compressed);
}

std::uint16_t twips(double points) {
    // Points to twentieths of a point, rounded and clamped to 0..0x7FFF: 11 pt gives 220, a
    // negative size gives 0.
    return static_cast<std::uint16_t>(std::clamp(std::lround(points * 20.0), 0L, 0x7FFFL));
}

// Holds the whole workbook stream in memory; out.size() serves as the absolute offset of the next
// record, for EXTSST entries and BOUNDSHEET patching.
class StreamWriter {
public:
    void record(std::uint16_t type, LittleEndianWriter& body) { record(type, body.data()); }
    // Writes type, body length and body; the length is cast to 16 bits, so callers keep bodies
    // within kMaxRecordData.
    void record(std::uint16_t type, const std::vector<std::uint8_t>& body) {
        out.u16(type);
        out.u16(static_cast<std::uint16_t>(body.size()));
        out.bytes(body);
    }
    void empty(std::uint16_t type) { record(type, std::vector<std::uint8_t>{}); }
    void u16(std::uint16_t type, std::uint16_t value) {
        LittleEndianWriter b;
        b.u16(value);
        record(type, b);
    }
    LittleEndianWriter out;
};

// Filled by collectTables before any record is written, so FONT, FORMAT and XF records can all be
// emitted before the sheets use their numbers.
struct Tables {
    std::vector<Font> fonts;  // record order; indices 0..3 then 5..
    // Font to FONT index, which skips 4; only the first of the four default-font copies is entered
    // here.
    std::map<Font, std::uint16_t> fontIndex;
    // Custom code to its number, given from 164 in order of first request; iterating the map
    // writes FORMAT records sorted by code, not by number.
    std::map<std::string, std::uint16_t> customFormats;
    std::map<FormatId, std::uint16_t> xfIndex;  // format -> XF number
    std::vector<FormatId> xfFormats;            // cell XFs from number 15
};

// A known font returns its stored index; a new one is appended and numbered by position, plus one
// from position 4 on, so index 4 is never handed out: the fifth record gets 5, the sixth 6.
std::uint16_t fontIndexFor(Tables& t, const Font& f) {
    auto it = t.fontIndex.find(f);
    if (it != t.fontIndex.end()) return it->second;
    const auto record = t.fonts.size();
    t.fonts.push_back(f);
    const auto index = static_cast<std::uint16_t>(record >= 4 ? record + 1 : record);
    t.fontIndex.emplace(f, index);
    return index;
}

// Built-in codes keep their own id and are not stored; a new custom code gets 164 plus the count
// already stored, a repeat its earlier number, so two new codes get 164 and 165.
std::uint16_t numberFormatIndex(Tables& t, const std::string& code) {
    const int builtin = builtinNumberFormatId(code);
    if (builtin >= 0) return static_cast<std::uint16_t>(builtin);
    auto [it, inserted] = t.customFormats.emplace(code, static_cast<std::uint16_t>(164 + t.customFormats.size()));
    return it->second;
}

// Seeds four FONT records with the default font, then numbers each distinct format in use from XF
// 15, the default format first so it always gets 15, the fallback writeSheet uses. Row, cell and
// column-run formats are visited sheet by sheet, and ids out of range become the default format.
Tables collectTables(const Workbook& wb) {
    Tables t;
    const Font& defaultFont = wb.defaultFormat().font;
    for (int i = 0; i < 4; ++i) t.fonts.push_back(defaultFont);
    t.fontIndex.emplace(defaultFont, 0);
    auto use = [&](FormatId id) {
        if (id >= wb.formats().size()) id = kDefaultFormat;
        if (t.xfIndex.count(id)) return;
        t.xfIndex.emplace(id, static_cast<std::uint16_t>(kFirstCellXf + t.xfFormats.size()));
        t.xfFormats.push_back(id);
    };
    use(kDefaultFormat);
    for (int s = 0; s < wb.sheetCount(); ++s) {
        const Sheet& sheet = *wb.sheet(s);
        for (const auto& [r, row] : sheet.rows()) {
            if (row.info.format) use(*row.info.format);
            for (const auto& [c, cell] : row.cells) use(cell.format);
        }
        for (const auto& run : sheet.columnRuns()) {
            if (run.info.format) use(*run.info.format);
        }
    }
    if (t.xfFormats.size() + kFirstCellXf > kMaxXfs) throw WorkbookError("单元格格式种类过多，超出 .xls 格式的上限");
    // Registering fonts and codes here, in XF order and only after the count check, fixes their
    // numbers before any record is written.
    for (FormatId id : t.xfFormats) {
        fontIndexFor(t, wb.format(id).font);
        numberFormatIndex(t, wb.format(id).numberFormat);
    }
    return t;
}

// Automatic colours take the caller's fixed index, which differs for fonts, borders and fill
// backgrounds; all others map to the nearest palette entry.
std::uint16_t colorIndex(const Color& c, std::uint16_t automatic) {
    return c.kind == Color::Kind::Automatic ? automatic : nearestPaletteIndex(c);
}

void writeFont(StreamWriter& s, const Font& f) {
    LittleEndianWriter b;
    b.u16(twips(f.size));
    // Bit 0 repeats the weight for readers that look only there.
    const bool boldBit = f.xlsBoldBit.value_or(f.bold);
    b.u16(static_cast<std::uint16_t>((boldBit ? 0x01 : 0) | (f.italic ? 0x02 : 0) | (f.strikeout ? 0x08 : 0)));
    b.u16(colorIndex(f.color, kAutoFontColor));
    // The weight field always carries 700 or 400 from bold, even when xlsBoldBit makes the option
    // bit disagree.
    b.u16(f.bold ? 700 : 400);
    b.u16(f.script);
    b.u8(f.underline);
    b.u8(f.family);
    b.u8(f.charset);
    b.u8(0);
    putShortString(b, f.name);
    s.record(kFont, b);
}

// style picks the layout of the 15 style XFs, with parent field 0xFFF0 and the style flag; cell
// XFs keep parent 0.
void writeXf(StreamWriter& s, const CellFormat& f, std::uint16_t font, std::uint16_t numberFormat, bool style) {
    LittleEndianWriter b;
    b.u16(font);
    b.u16(numberFormat);
    std::uint16_t protection = (f.locked ? 0x1 : 0) | (f.formulaHidden ? 0x2 : 0);
    protection |= style ? (0x4 | 0xFFF0) : 0;  // styles have no parent; cells have the Normal style
    b.u16(protection);
    // Low three bits hold horizontal alignment, bit 3 wrap, bits 4-6 vertical alignment; enum
    // values above 7 lose their upper bits.
    b.u8(static_cast<std::uint8_t>((static_cast<int>(f.halign) & 7) | (f.wrap ? 0x08 : 0) |
                                   ((static_cast<int>(f.valign) & 7) << 4)));
    b.u8(f.rotation);
    b.u8(static_cast<std::uint8_t>((f.indent & 0x0F) | (f.shrinkToFit ? 0x10 : 0)));
    b.u8(style ? 0x00 : 0xFC);
    const auto& L = f.border(BorderSide::Left);
    const auto& R = f.border(BorderSide::Right);
    const auto& T = f.border(BorderSide::Top);
    const auto& B = f.border(BorderSide::Bottom);
    auto style4 = [](const BorderLine& l) { return static_cast<std::uint32_t>(l.style) & 0x0F; };
    auto icv = [](const BorderLine& l) { return static_cast<std::uint32_t>(colorIndex(l.color, kAutoColor)) & 0x7F; };
    // Four 4-bit line styles left, right, top, bottom from bit 0, then left and right colours as
    // 7-bit indexes at bits 16 and 23; the next dword has top colour at bit 0, bottom at bit 7 and
    // the 6-bit fill pattern at bit 26.
    b.u32(style4(L) | (style4(R) << 4) | (style4(T) << 8) | (style4(B) << 12) | (icv(L) << 16) | (icv(R) << 23));
    b.u32(icv(T) | (icv(B) << 7) | (static_cast<std::uint32_t>(f.fill.pattern & 0x3F) << 26));
    // Pattern foreground in bits 0-6 and background in bits 7-13, automatic mapping to 64 and 65.
    b.u16(static_cast<std::uint16_t>((colorIndex(f.fill.foreground, kAutoColor) & 0x7F) |
                                     ((colorIndex(f.fill.background, kAutoBackground) & 0x7F) << 7)));
    s.record(kXf, b);
}

// One EXTSST entry: the absolute stream offset where a bucket's first string starts, and its
// offset within the record holding it, header included.
struct SstEntry {
    std::size_t streamOffset;
    std::uint16_t recordOffset;
};

// The shared strings, split over CONTINUE records where a record fills up;
// a string cut in two repeats its width flag at the start of the next record.
void writeSst(StreamWriter& s, const std::vector<std::u16string>& strings, std::uint32_t total) {
    // body holds one record at a time; type starts as SST and becomes CONTINUE after the first
    // flush. total counts every text cell, strings.size() the unique ones, each split into two
    // 16-bit halves.
    std::vector<std::uint8_t> body;
    std::uint16_t type = kSst;
    std::vector<std::pair<std::size_t, std::size_t>> marks;  // bucket start: (record start in stream, body offset)
    std::vector<SstEntry> buckets;
    // Strings per EXTSST bucket, at least 8, otherwise enough to keep about 128 buckets: 500
    // strings give 8, 2000 give (2000 + 127) / 128 = 16.
    const std::size_t perBucket = std::max<std::size_t>(8, (strings.size() + 127) / 128);

    auto put16 = [&](std::uint16_t v) {
        body.push_back(static_cast<std::uint8_t>(v));
        body.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Turns pending marks into EXTSST entries from the offset where this record's header starts;
    // the +4 skips that header.
    auto flush = [&] {
        const std::size_t start = s.out.size();
        for (auto& m : marks) {
            buckets.push_back({start + 4 + m.second, static_cast<std::uint16_t>(4 + m.second)});
        }
        marks.clear();
        s.record(type, body);
        body.clear();
        type = kContinue;
    };
    put16(static_cast<std::uint16_t>(total));
    put16(static_cast<std::uint16_t>(total >> 16));
    put16(static_cast<std::uint16_t>(strings.size()));
    put16(static_cast<std::uint16_t>(strings.size() >> 16));
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::u16string& str = strings[i];
        const bool compressed = fitsInOneByte(str);
        const std::size_t width = compressed ? 1 : 2;
        // Starts a CONTINUE record unless length, flag and at least one character fit, so a string
        // header never sits apart from its first character.
        if (body.size() + 3 + width > kMaxRecordData) flush();
        // Marks each bucket's first string after any flush, so the mark points into the record
        // that holds it.
        if (i % perBucket == 0) marks.emplace_back(0, body.size());
        put16(static_cast<std::uint16_t>(str.size()));
        body.push_back(compressed ? 0 : 1);
        std::size_t done = 0;
        while (done < str.size()) {
            // Whole characters left in this record; with none left the string resumes in a
            // CONTINUE record that opens with its width flag again. An empty string skips this
            // loop after its three header bytes.
            const std::size_t room = (kMaxRecordData - body.size()) / width;
            if (room == 0) {
                flush();
                body.push_back(compressed ? 0 : 1);
                continue;
            }
            const std::size_t n = std::min(room, str.size() - done);
            for (std::size_t k = 0; k < n; ++k) {
                const char16_t c = str[done + k];
                body.push_back(static_cast<std::uint8_t>(c));
                if (!compressed) body.push_back(static_cast<std::uint8_t>(c >> 8));
            }
            done += n;
        }
    }
    flush();

    // Bucket size, then eight bytes per bucket whose last two stay zero.
    LittleEndianWriter ext;
    ext.u16(static_cast<std::uint16_t>(perBucket));
    for (const auto& b : buckets) {
        ext.u32(static_cast<std::uint32_t>(b.streamOffset));
        ext.u16(b.recordOffset);
        ext.u16(0);
    }
    s.record(kExtSst, ext);
}

// The record that opens a substream (workbook globals or one worksheet).
void writeBof(StreamWriter& s, std::uint16_t substreamType) {
    LittleEndianWriter bof;
    bof.u16(kBiff8);
    bof.u16(substreamType);
    bof.u16(0x0DBB);  // build and year of the writing application
    bof.u16(0x07CC);
    bof.u32(0);
    bof.u32(0x06);  // lowest BIFF version that can read the file
    s.record(kBof, bof);
}

// Writes the fixed globals prolog in order; activeSheet goes into WINDOW1 as the selected tab.
void writeGlobalsHead(StreamWriter& s, const Workbook& wb, int activeSheet) {
    writeBof(s, kGlobalsType);
    s.u16(kInterfaceHdr, 1200);
    s.u16(kMms, 0);
    s.empty(kInterfaceEnd);
    LittleEndianWriter access;
    putLongString(access, "Kestrin");
    // WRITEACCESS is padded with spaces to a fixed 112-byte body.
    access.data().resize(112, ' ');
    s.record(kWriteAccess, access);
    s.u16(kCodePage, 1200);
    s.u16(kDsf, 0);
    s.u16(kWindowProtect, 0);
    s.u16(kProtect, 0);
    s.u16(kPassword, 0);
    LittleEndianWriter window;
    window.u16(0x0168);
    window.u16(0x001E);
    window.u16(0x3A5C);
    window.u16(0x2328);
    window.u16(0x0038);
    window.u16(static_cast<std::uint16_t>(activeSheet));
    window.u16(0);
    window.u16(1);
    window.u16(0x0258);
    s.record(kWindow1, window);
    s.u16(kBackup, 0);
    s.u16(kHideObj, 0);
    // Date system comes from the workbook, 1 when dates count from 1904.
    s.u16(kDateMode, wb.extras().date1904 ? 1 : 0);
    s.u16(kPrecision, 1);
    s.u16(kRefreshAll, 0);
    s.u16(kBookBool, 0);
}

// Each cell record starts with row, column and XF; text then adds its SST index, a number a
// double, an empty cell nothing. sst.at throws std::out_of_range for text absent from the table.
void writeCell(StreamWriter& s, int row, int column, const Cell& cell, std::uint16_t xf,
               const std::unordered_map<std::string, std::uint32_t>& sst) {
    LittleEndianWriter b;
    b.u16(static_cast<std::uint16_t>(row));
    b.u16(static_cast<std::uint16_t>(column));
    b.u16(xf);
    switch (cell.kind) {
        case CellKind::Text:
            b.u32(sst.at(cell.text));
            s.record(kLabelSst, b);
            break;
        case CellKind::Number:
            b.f64(cell.number);
            s.record(kNumber, b);
            break;
        case CellKind::Empty: s.record(kBlank, b); break;
    }
}

// Used only when a sheet has no stored page-setup records; a template's records replace all of
// these.
void writeDefaultPageSetup(StreamWriter& s) {
    s.u16(kPrintHeaders, 0);
    s.u16(kPrintGridlines, 0);
    s.u16(kGridSet, 1);
    LittleEndianWriter guts;
    guts.zeros(8);
    s.record(kGuts, guts);
    s.u16(kWsBool, 0x04C1);
    s.empty(kHeader);
    s.empty(kFooter);
    s.u16(kHCenter, 0);
    s.u16(kVCenter, 0);
}

// Writes one worksheet substream: calculation settings, default row height, page setup, column
// info, dimensions, rows and cells in blocks of 32, view records, merges, EOF. The size check
// comes first, so an oversized sheet throws before any of its records are written.
void writeSheet(StreamWriter& s, const Sheet& sheet, bool selected, Tables& t,
                const std::unordered_map<std::string, std::uint32_t>& sst) {
    const int rows = sheet.rowCount();
    const int columns = sheet.columnCount();
    if (rows > kRowLimit || columns > kColumnLimit) {
        throw WorkbookError("工作表“" + sheet.name() + "”超出 .xls 格式的范围（最多 65536 行、256 列）");
    }
    // Formats missing from xfIndex fall back to XF 15, the default format's XF.
    auto xf = [&](FormatId id) { return t.xfIndex.count(id) ? t.xfIndex.at(id) : kFirstCellXf; };

    writeBof(s, kWorksheetType);
    s.u16(kCalcMode, 1);
    s.u16(kCalcCount, 100);
    s.u16(kRefMode, 1);
    s.u16(kIteration, 0);
    LittleEndianWriter delta;
    delta.f64(0.001);
    s.record(kDelta, delta);
    s.u16(kSaveRecalc, 1);
    LittleEndianWriter defaultHeight;
    defaultHeight.u16(0);
    defaultHeight.u16(twips(sheet.defaultRowHeight().value_or(kStandardRowHeight)));
    s.record(kDefaultRowHeight, defaultHeight);
    const auto& extras = sheet.extras();
    if (extras.xlsPageSetup.empty()) {
        writeDefaultPageSetup(s);
    } else {
        for (const auto& r : extras.xlsPageSetup) s.record(r.type, r.data);
    }
    if (sheet.defaultColumnWidth()) {
        // Default width rounded to whole characters and clamped to 0..255.
        s.u16(kDefColWidth, static_cast<std::uint16_t>(std::clamp(std::lround(*sheet.defaultColumnWidth()), 0L, 255L)));
    }
    for (const auto& run : sheet.columnRuns()) {
        // Runs starting past column 255 are dropped, longer ones end at 255.
        if (run.first >= kColumnLimit) continue;
        LittleEndianWriter b;
        b.u16(static_cast<std::uint16_t>(run.first));
        b.u16(static_cast<std::uint16_t>(std::min(run.last, kColumnLimit - 1)));
        const double width = run.info.width.value_or(sheet.defaultColumnWidth().value_or(kStandardColumnWidth));
        // Width in 1/256 of a character, rounded and clamped: 8.43 gives lround(2158.08) = 2158.
        b.u16(static_cast<std::uint16_t>(std::clamp(std::lround(width * 256.0), 0L, 0xFFFFL)));
        b.u16(run.info.format ? xf(*run.info.format) : kFirstCellXf);
        // Bit 0 hides the columns; outline level 0 to 7 sits in bits 8-10.
        b.u16(static_cast<std::uint16_t>((run.info.hidden ? 1 : 0) | ((run.info.outlineLevel & 7) << 8)));
        b.u16(0);
        s.record(kColInfo, b);
    }
    // Row and column ranges start at 0 and end at the sheet's counts.
    LittleEndianWriter dims;
    dims.u32(0);
    dims.u32(static_cast<std::uint32_t>(rows));
    dims.u16(0);
    dims.u16(static_cast<std::uint16_t>(columns));
    dims.u16(0);
    s.record(kDimensions, dims);

    // Rows in blocks of 32: the row records, then their cells.
    const auto& allRows = sheet.rows();
    // Expects ascending rows: each block runs from the current row up to the next multiple of 32,
    // and a row at 65536 or beyond ends the loop. A first row 40 gives blockEnd 64, so rows 40-63
    // go together.
    for (auto block = allRows.begin(); block != allRows.end();) {
        if (block->first >= kRowLimit) break;
        const int blockEnd = (block->first / 32 + 1) * 32;
        auto end = block;
        while (end != allRows.end() && end->first < blockEnd) ++end;
        for (auto it = block; it != end; ++it) {
            const auto& [r, row] = *it;
            LittleEndianWriter b;
            b.u16(static_cast<std::uint16_t>(r));
            // First used column and one past the last, read from the first and last cell, so cells
            // must be in column order; an empty row writes 0 and 0.
            b.u16(row.cells.empty() ? 0 : static_cast<std::uint16_t>(row.cells.front().first));
            b.u16(row.cells.empty() ? 0 : static_cast<std::uint16_t>(row.cells.back().first + 1));
            if (row.info.height) {
                b.u16(twips(*row.info.height));
            } else {
                // Without an explicit height the default height is written with bit 15 set.
                b.u16(
                    static_cast<std::uint16_t>(twips(sheet.defaultRowHeight().value_or(kStandardRowHeight)) | 0x8000));
            }
            b.u16(0);
            b.u16(0);
            // Bit 8 is always set and bits 0-2 hold the outline level; 0x20 hides, 0x40 marks a
            // custom height, and a row format sets 0x80 with its XF from bit 16.
            std::uint32_t options = 0x100 | (row.info.outlineLevel & 7u);
            if (row.info.hidden) options |= 0x20;
            if (row.info.customHeight) options |= 0x40;
            options |= static_cast<std::uint32_t>(row.info.format ? xf(*row.info.format) : kFirstCellXf) << 16;
            if (row.info.format) options |= 0x80;
            b.u32(options);
            s.record(kRow, b);
        }
        for (auto it = block; it != end; ++it) {
            for (const auto& [c, cell] : it->second.cells) writeCell(s, it->first, c, cell, xf(cell.format), sst);
        }
        block = end;
    }

    if (extras.xlsView.empty()) {
        LittleEndianWriter w;
        // The two values differ only in 0x0600, the bits the template branch also clears and sets.
        w.u16(selected ? 0x06B6 : 0x00B6);
        w.u16(0);
        w.u16(0);
        w.u32(0x40);
        w.u16(0);
        w.u16(0);
        w.u32(0);
        s.record(kWindow2, w);
    } else {
        // r is a copy, so patching leaves the stored template unchanged; byte 1 is the high byte
        // of the first option word, where 0x06 is that same 0x0600.
        for (auto r : extras.xlsView) {
            if (r.type == kWindow2 && r.data.size() >= 2) {
                // Only the active sheet is selected, whatever the template said.
                r.data[1] = static_cast<std::uint8_t>((r.data[1] & ~0x06) | (selected ? 0x06 : 0));
            }
            s.record(r.type, r.data);
        }
    }
    std::vector<CellRange> merges;
    for (const auto& m : sheet.merges()) {
        // Merges reaching past the row or column limit are dropped whole.
        if (m.lastRow < kRowLimit && m.lastColumn < kColumnLimit) merges.push_back(m);
    }
    // At most 1026 ranges per record, 2 + 1026 × 8 = 8210 bytes; 2000 merges give records of 1026
    // and 974.
    for (std::size_t i = 0; i < merges.size(); i += 1026) {
        const std::size_t n = std::min<std::size_t>(1026, merges.size() - i);
        LittleEndianWriter b;
        b.u16(static_cast<std::uint16_t>(n));
        for (std::size_t k = i; k < i + n; ++k) {
            b.u16(static_cast<std::uint16_t>(merges[k].firstRow));
            b.u16(static_cast<std::uint16_t>(merges[k].lastRow));
            b.u16(static_cast<std::uint16_t>(merges[k].firstColumn));
            b.u16(static_cast<std::uint16_t>(merges[k].lastColumn));
        }
        s.record(kMergedCells, b);
    }
    s.empty(kEof);
}

}  // namespace

// Builds all tables first, since FONT, FORMAT, XF and SST records precede every sheet; then writes
// the globals with a zero position in each BOUNDSHEET, writes the sheets and patches each position
// with that sheet's start. Throws for a workbook without sheets.
std::vector<std::uint8_t> encodeXls(const Workbook& wb) {
    if (wb.sheetCount() == 0) throw WorkbookError("工作簿中没有工作表");
    Tables t = collectTables(wb);

    std::unordered_map<std::string, std::uint32_t> sstIndex;
    std::vector<std::u16string> strings;
    std::uint32_t total = 0;
    // Each distinct UTF-8 text gets the next index on first sight, repeats adding only to total,
    // and its UTF-16 form is cut to kMaxCellChars.
    for (int i = 0; i < wb.sheetCount(); ++i) {
        for (const auto& [r, row] : wb.sheet(i)->rows()) {
            for (const auto& [c, cell] : row.cells) {
                if (cell.kind != CellKind::Text) continue;
                ++total;
                if (sstIndex.emplace(cell.text, static_cast<std::uint32_t>(strings.size())).second) {
                    std::u16string s = toUtf16(cell.text);
                    if (s.size() > kMaxCellChars) s.resize(kMaxCellChars);
                    strings.push_back(std::move(s));
                }
            }
        }
    }

    // The first visible sheet becomes active, or sheet 0 if none is visible; only it is written as
    // selected.
    int active = 0;
    while (active < wb.sheetCount() && wb.sheet(active)->visibility() != SheetVisibility::Visible) ++active;
    if (active == wb.sheetCount()) active = 0;

    StreamWriter s;
    writeGlobalsHead(s, wb, active);
    for (const Font& f : t.fonts) writeFont(s, f);
    for (const auto& [code, index] : t.customFormats) {
        LittleEndianWriter b;
        b.u16(index);
        putLongString(b, code);
        s.record(kFormat, b);
    }
    const CellFormat& base = wb.defaultFormat();
    const std::uint16_t baseFont = 0;
    const std::uint16_t baseNumber = numberFormatIndex(t, base.numberFormat);
    // Fifteen identical style XFs from the default format and font 0, so the first cell XF gets 15
    // as collectTables assumed.
    for (int i = 0; i < kFirstCellXf; ++i) writeXf(s, base, baseFont, baseNumber, true);
    // Cell XFs in the order collectTables numbered them; fontIndex.at finds every font because
    // each was registered there.
    for (FormatId id : t.xfFormats) {
        const CellFormat& f = wb.format(id);
        writeXf(s, f, t.fontIndex.at(f.font), numberFormatIndex(t, f.numberFormat), false);
    }
    LittleEndianWriter style;
    style.u16(0x8000);
    style.u8(0);
    style.u8(0xFF);
    s.record(kStyle, style);
    // Written only with exactly 56 entries, each 0xRRGGBB split into red, green, blue and a zero
    // byte: 0x336699 gives 33 66 99 00.
    if (wb.extras().xlsPalette.size() == 56) {
        LittleEndianWriter b;
        b.u16(56);
        for (std::uint32_t rgb : wb.extras().xlsPalette) {
            b.u8(static_cast<std::uint8_t>(rgb >> 16));
            b.u8(static_cast<std::uint8_t>(rgb >> 8));
            b.u8(static_cast<std::uint8_t>(rgb));
            b.u8(0);
        }
        s.record(kPalette, b);
    }
    s.u16(kUsesElfs, 0);
    std::vector<std::size_t> positions;
    for (int i = 0; i < wb.sheetCount(); ++i) {
        const Sheet& sheet = *wb.sheet(i);
        LittleEndianWriter b;
        // Offset of the four-byte position field just past this record's header, patched once the
        // sheet's BOF offset is known.
        positions.push_back(s.out.size() + 4);
        b.u32(0);
        b.u8(static_cast<std::uint8_t>(sheet.visibility()));
        b.u8(0);
        putShortString(b, sheet.name());
        s.record(kBoundSheet, b);
    }
    LittleEndianWriter country;
    country.u16(86);
    country.u16(86);
    s.record(kCountry, country);
    writeSst(s, strings, total);
    s.empty(kEof);

    for (int i = 0; i < wb.sheetCount(); ++i) {
        // The stream size just before writeSheet is where that sheet's BOF starts.
        s.out.patchU32(positions[static_cast<std::size_t>(i)], static_cast<std::uint32_t>(s.out.size()));
        writeSheet(s, *wb.sheet(i), i == active, t, sstIndex);
    }
    // A short stream would go to the compound file's mini stream, where some
    // spreadsheet programs do not look for a workbook; zeros after the last
    // end record are read by nobody.
    if (s.out.size() < 4096) s.out.zeros(4096 - s.out.size());
    return writeCompoundFile("Workbook", s.out.data());
}

}  // namespace kestrin::spreadsheet

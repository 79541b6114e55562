// Reads a BIFF8 workbook stream out of a compound file. Every length and
// count is checked against the bytes that remain in its record.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "workbook/byte_io.h"
#include "workbook/codecs.h"
#include "workbook/container.h"
#include "workbook/text_codec.h"
#include "workbook/workbook_error.h"
#include "workbook/xls_records.h"

namespace kestrin::spreadsheet {
namespace {

using namespace xls;

// One record of the stream: its type, a view of its body without the four-byte header, and the
// offset where the header starts. data points into the stream and is valid only while the stream
// is.
struct Record {
    std::uint16_t type = 0;
    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
};

class RecordCursor {
public:
    RecordCursor(std::span<const std::uint8_t> stream, std::size_t at) : stream_(stream), pos_(at) {}

    // Returns false when fewer than four header bytes remain; a body longer than what remains
    // throws instead of being cut short.
    bool next(Record& r) {
        if (pos_ + 4 > stream_.size()) return false;
        r.offset = pos_;
        r.type = static_cast<std::uint16_t>(stream_[pos_] | (stream_[pos_ + 1] << 8));
        const std::size_t size = stream_[pos_ + 2] | (stream_[pos_ + 3] << 8);
        // The test is written as a subtraction so that it cannot overflow; pos_ + 4 is already
        // known to fit.
        if (size > stream_.size() - pos_ - 4) throw WorkbookError("工作簿数据流在一条记录中间结束");
        r.data = stream_.subspan(pos_ + 4, size);
        pos_ += 4 + size;
        return true;
    }
    std::size_t position() const { return pos_; }
    // Looks at the type of the record that follows, without taking it.
    std::uint16_t peekType() const {
        // Gives 0 when fewer than two bytes remain.
        return pos_ + 2 <= stream_.size() ? static_cast<std::uint16_t>(stream_[pos_] | (stream_[pos_ + 1] << 8)) : 0;
    }

private:
    std::span<const std::uint8_t> stream_;
    std::size_t pos_;
};

std::u16string readChars(LittleEndianReader& in, std::size_t count, bool wide) {
    // The byte count is handed to need() before the string of count characters is allocated.
    // Narrow characters are widened one byte to one UTF-16 unit.
    in.need(count * (wide ? 2 : 1));
    std::u16string s(count, u'\0');
    for (auto& c : s) c = wide ? in.u16() : in.u8();
    return s;
}

// A string inside one record: one- or two-byte length, flags, characters,
// then formatting runs and phonetic data we pass over.
std::string readString(LittleEndianReader& in, bool longLength) {
    // As the code reads them, flag 0x08 brings a run count, 0x04 a byte count of extra data and
    // 0x01 two-byte characters; both counts come before the characters.
    const std::size_t count = longLength ? in.u16() : in.u8();
    const std::uint8_t flags = in.u8();
    std::size_t runs = 0;
    std::size_t ext = 0;
    if (flags & 0x08) runs = in.u16();
    if (flags & 0x04) ext = in.u32();
    std::u16string s = readChars(in, count, flags & 0x01);
    // Each run takes four bytes. Both skips are capped at what the record still holds, so a
    // truncated tail is passed over instead of throwing.
    in.skip(std::min(runs * 4, in.remaining()));
    in.skip(std::min(ext, in.remaining()));
    return toUtf8(s);
}

// The shared string table: an SST record and the CONTINUE records after it,
// read as one sequence of segments.
class SegmentReader {
public:
    // left_ starts as the total size of all segments.
    explicit SegmentReader(std::vector<std::span<const std::uint8_t>> segments) : segments_(std::move(segments)) {
        for (const auto& seg : segments_) left_ += seg.size();
    }

    bool atEnd() {
        // settle() runs first so that empty or fully read segments do not count as remaining data.
        settle();
        return seg_ >= segments_.size();
    }
    std::uint8_t u8() {
        settle();
        if (seg_ >= segments_.size()) throw WorkbookError("共享字符串表被截断");
        --left_;
        return segments_[seg_][pos_++];
    }
    std::uint16_t u16() {
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    // Skipping past the last segment stops quietly instead of throwing.
    void skip(std::size_t n) {
        while (n > 0) {
            settle();
            if (seg_ >= segments_.size()) return;
            const std::size_t step = std::min(n, segments_[seg_].size() - pos_);
            pos_ += step;
            left_ -= step;
            n -= step;
        }
    }
    // Characters may run on into the next record, which then starts with a
    // fresh width flag.
    std::u16string chars(std::size_t count, bool wide) {
        // No character takes fewer than one byte, so a count larger than the bytes left can never
        // be satisfied; it is refused before anything is reserved.
        if (count > left_) throw WorkbookError("共享字符串表中的字符串长度超出文件内容");
        std::u16string s;
        s.reserve(count);
        while (s.size() < count) {
            // When a string crosses into the next segment, that segment's first byte is a new
            // width flag, so the width can switch in the middle of a string.
            if (seg_ < segments_.size() && pos_ == segments_[seg_].size()) {
                ++seg_;
                pos_ = 0;
                if (seg_ >= segments_.size()) break;
                // An empty segment has no flag byte, so the loop moves on to the segment after it.
                if (segments_[seg_].empty()) continue;
                wide = segments_[seg_][pos_++] & 0x01;
                --left_;
                continue;
            }
            if (seg_ >= segments_.size()) break;
            const auto& seg = segments_[seg_];
            if (wide) {
                // A two-byte character split across a segment boundary is treated as damage.
                if (pos_ + 2 > seg.size()) throw WorkbookError("共享字符串表中的字符被截断");
                s += static_cast<char16_t>(seg[pos_] | (seg[pos_ + 1] << 8));
                pos_ += 2;
                left_ -= 2;
            } else {
                s += static_cast<char16_t>(seg[pos_++]);
                --left_;
            }
        }
        // Reached when the segments run out before count characters have been read.
        if (s.size() < count) throw WorkbookError("共享字符串表被截断");
        return s;
    }

private:
    void settle() {
        // Moves past every exhausted segment, empty ones included, so that pos_ always points at
        // an unread byte or seg_ is past the end.
        while (seg_ < segments_.size() && pos_ >= segments_[seg_].size()) {
            ++seg_;
            pos_ = 0;
        }
    }
    std::vector<std::span<const std::uint8_t>> segments_;
    std::size_t seg_ = 0;
    std::size_t pos_ = 0;
    std::size_t left_ = 0;  // bytes not yet read, over all segments
};

std::vector<std::string> readSharedStrings(std::vector<std::span<const std::uint8_t>> segments) {
    SegmentReader in(std::move(segments));
    // The total use count is read only to advance past it.
    in.u32();  // total uses
    const std::uint32_t unique = in.u32();
    std::vector<std::string> strings;
    // Stops early when the data ends, so a table shorter than its declared count yields fewer
    // strings; LABELSST indices past the end then give empty text.
    for (std::uint32_t i = 0; i < unique && !in.atEnd(); ++i) {
        const std::size_t count = in.u16();
        const std::uint8_t flags = in.u8();
        std::size_t runs = 0;
        std::size_t ext = 0;
        if (flags & 0x08) runs = in.u16();
        if (flags & 0x04) ext = in.u32();
        strings.push_back(toUtf8(in.chars(count, flags & 0x01)));
        // Unlike the skips in readString, these can cross segment boundaries.
        in.skip(runs * 4);
        in.skip(ext);
    }
    return strings;
}

struct XfRecord {
    std::uint16_t font = 0;
    std::uint16_t numberFormat = 0;
    std::uint16_t protection = 0;
    std::uint8_t align = 0;
    std::uint8_t rotation = 0;
    std::uint8_t indent = 0;
    std::uint32_t border1 = 0;
    std::uint32_t border2 = 0;
    std::uint16_t colors = 0;
};

Color paletteColor(std::uint32_t index, std::uint32_t automatic) {
    // Each caller passes its own automatic index: fonts, borders and fill backgrounds use
    // different ones.
    return index == automatic ? Color::automatic() : Color::indexed(index);
}

struct Globals {
    std::vector<Font> fonts;
    std::map<std::uint16_t, std::string> numberFormats;
    std::vector<XfRecord> xfs;
    std::vector<FormatId> xfFormat;  // per XF, filled once the table is known
    std::vector<std::string> strings;
    struct SheetEntry {
        std::uint32_t offset;
        std::uint8_t visibility;
        std::uint8_t type;
        std::string name;
    };
    std::vector<SheetEntry> sheets;
};

// The reader is taken by value, so the caller's reader keeps its position.
Font readFont(LittleEndianReader in) {
    Font f;
    // Sizes are stored in twentieths of a point, so 240 gives 12 pt.
    f.size = in.u16() / 20.0;
    const std::uint16_t flags = in.u16();
    f.italic = flags & 0x02;
    f.strikeout = flags & 0x08;
    f.color = paletteColor(in.u16(), kAutoFontColor);
    // A weight of 700 or more counts as bold; when the separate flag bit disagrees with that, its
    // value is kept in xlsBoldBit.
    f.bold = in.u16() >= 700;
    if (static_cast<bool>(flags & 0x01) != f.bold) f.xlsBoldBit = flags & 0x01;
    f.script = static_cast<std::uint8_t>(in.u16());
    f.underline = in.u8();
    f.family = in.u8();
    f.charset = in.u8();
    in.u8();
    // The font name has a one-byte length.
    f.name = readString(in, false);
    return f;
}

XfRecord readXf(LittleEndianReader in) {
    XfRecord x;
    x.font = in.u16();
    x.numberFormat = in.u16();
    x.protection = in.u16();
    x.align = in.u8();
    x.rotation = in.u8();
    x.indent = in.u8();
    // The byte between indent and the borders is read past unused.
    in.u8();
    x.border1 = in.u32();
    x.border2 = in.u32();
    x.colors = in.u16();
    return x;
}

CellFormat toFormat(const XfRecord& x, const Globals& g) {
    CellFormat f;
    // Font number 4 does not exist; later numbers are one past their record.
    const std::size_t font = x.font >= 4 ? x.font - 1u : x.font;
    // A font number past the table falls back to the first font; with no fonts at all, the default
    // Font stays.
    if (font < g.fonts.size())
        f.font = g.fonts[font];
    else if (!g.fonts.empty())
        f.font = g.fonts.front();
    // Codes from FORMAT records win over built-in ones; an id with neither leaves the CellFormat
    // default.
    auto code = g.numberFormats.find(x.numberFormat);
    if (code != g.numberFormats.end())
        f.numberFormat = code->second;
    else if (auto builtin = builtinNumberFormat(x.numberFormat); !builtin.empty())
        f.numberFormat = std::string(builtin);
    f.locked = x.protection & 0x1;
    f.formulaHidden = x.protection & 0x2;
    // Bits 0–2 give the horizontal alignment, bit 3 wrapping and bits 4–6 the vertical alignment,
    // which is capped at 4.
    f.halign = static_cast<HAlign>(x.align & 0x07);
    f.wrap = x.align & 0x08;
    f.valign = static_cast<VAlign>(std::min((x.align >> 4) & 0x07, 4));
    f.rotation = x.rotation;
    // The indent is the low four bits; bit 0x10 of the same byte is shrink-to-fit.
    f.indent = x.indent & 0x0F;
    f.shrinkToFit = x.indent & 0x10;
    // Each style is four bits capped at 13. border1 holds all four styles and the left and right
    // colours; border2 holds the top and bottom colours and, in its top six bits, the fill
    // pattern.
    auto style = [](std::uint32_t v) { return static_cast<BorderStyle>(std::min<std::uint32_t>(v & 0x0F, 13)); };
    f.border(BorderSide::Left) = {style(x.border1), paletteColor((x.border1 >> 16) & 0x7F, kAutoColor)};
    f.border(BorderSide::Right) = {style(x.border1 >> 4), paletteColor((x.border1 >> 23) & 0x7F, kAutoColor)};
    f.border(BorderSide::Top) = {style(x.border1 >> 8), paletteColor(x.border2 & 0x7F, kAutoColor)};
    f.border(BorderSide::Bottom) = {style(x.border1 >> 12), paletteColor((x.border2 >> 7) & 0x7F, kAutoColor)};
    // The pattern is capped at 18.
    f.fill.pattern = static_cast<std::uint8_t>(std::min<std::uint32_t>((x.border2 >> 26) & 0x3F, 18));
    f.fill.foreground = paletteColor(x.colors & 0x7F, kAutoColor);
    // The background colour uses its own automatic index.
    f.fill.background = paletteColor((x.colors >> 7) & 0x7F, kAutoBackground);
    return f;
}

Globals readGlobals(std::span<const std::uint8_t> stream, WorkbookExtras& extras) {
    Globals g;
    RecordCursor cursor(stream, 0);
    Record r;
    // The first record must be a BOF with at least four bytes, and its first field must be the
    // BIFF8 version.
    if (!cursor.next(r) || r.type != kBof || r.data.size() < 4) throw WorkbookError("不是 .xls 工作簿数据");
    LittleEndianReader bof(r.data);
    if (bof.u16() != kBiff8) throw WorkbookError("不支持 Excel 97 之前版本的 .xls 文件");
    while (cursor.next(r)) {
        LittleEndianReader in(r.data);
        switch (r.type) {
            // Only an EOF returns normally; a stream that runs out first throws after the loop.
            case kEof: return g;
            // An encrypted stream is refused at once, since none of the records after it can be
            // parsed.
            case kFilePass: throw WorkbookError("工作簿已加密");
            case kFont: g.fonts.push_back(readFont(in)); break;
            case kFormat: {
                const std::uint16_t index = in.u16();
                // FORMAT strings use a two-byte length; a later record with the same index
                // replaces the earlier one.
                g.numberFormats[index] = readString(in, true);
                break;
            }
            case kXf: g.xfs.push_back(readXf(in)); break;
            case kDateMode: extras.date1904 = in.u16() == 1; break;
            case kPalette: {
                const std::size_t count = in.u16();
                // need() is given the whole colour table before anything is read. A count other
                // than 56 is passed over and leaves any palette read earlier unchanged.
                in.need(count * 4);
                if (count != 56) break;
                extras.xlsPalette.clear();
                for (std::size_t i = 0; i < count; ++i) {
                    // Each entry is red, green, blue and an unused byte, packed as 0xRRGGBB.
                    const std::uint32_t red = in.u8(), green = in.u8(), blue = in.u8();
                    in.u8();
                    extras.xlsPalette.push_back((red << 16) | (green << 8) | blue);
                }
                break;
            }
            case kBoundSheet: {
                Globals::SheetEntry e;
                e.offset = in.u32();
                // Only the low two bits are kept; a value of 3 is capped to 2 when the sheet is
                // created.
                e.visibility = static_cast<std::uint8_t>(in.u8() & 0x03);
                e.type = in.u8();
                e.name = readString(in, false);
                g.sheets.push_back(std::move(e));
                break;
            }
            case kSst: {
                // The SST body and the CONTINUE records right after it form one string table; the
                // first record of any other type ends it, and that record is left for the main
                // loop.
                std::vector<std::span<const std::uint8_t>> segments{r.data};
                while (cursor.peekType() == kContinue && cursor.next(r)) segments.push_back(r.data);
                // A second SST replaces the strings of the first.
                g.strings = readSharedStrings(std::move(segments));
                break;
            }
            default: break;
        }
    }
    throw WorkbookError("工作簿数据流缺少结束记录");
}

double rkValue(std::uint32_t rk) {
    double v;
    if (rk & 0x02) {
        // With bit 0x02 set, the upper 30 bits are a signed integer; the arithmetic shift keeps
        // the sign, so rk 0xFFFFFFFE gives -1.
        v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        // Otherwise the upper 30 bits are the top of a double whose low 34 bits are zero: rk
        // 0x3FF00000 gives 1.0.
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    // Bit 0x01 divides the value by 100, so rk 0x3FF00001 gives 0.01.
    return (rk & 0x01) ? v / 100.0 : v;
}

const char* errorText(std::uint8_t code) {
    switch (code) {
        case 0x00: return "#NULL!";
        case 0x07: return "#DIV/0!";
        case 0x0F: return "#VALUE!";
        case 0x17: return "#REF!";
        case 0x1D: return "#NAME?";
        case 0x24: return "#NUM!";
        // Any code not listed above is shown as #N/A.
        default: return "#N/A";
    }
}

class SheetReader {
public:
    SheetReader(const Globals& g, Sheet& sheet) : g_(g), sheet_(sheet) {}

    // Reads the sheet's records from its BOF to its EOF; returns where it ended.
    std::size_t read(std::span<const std::uint8_t> stream, std::size_t offset) {
        RecordCursor cursor(stream, offset);
        Record r;
        // The BOF is taken without a check here; decodeXls has already verified it at this offset.
        cursor.next(r);  // the BOF, checked by the caller
        std::uint16_t previous = 0;
        int nested = 0;  // charts embedded in the sheet have their own BOF .. EOF
        while (cursor.next(r)) {
            LittleEndianReader in(r.data);
            if (r.type == kBof) {
                // Each nested BOF needs its own EOF before the sheet's EOF can end the read.
                ++nested;
                continue;
            }
            if (r.type == kEof) {
                // Returns the offset just past the sheet's EOF, which decodeXls uses as the
                // earliest start allowed for the next sheet.
                if (nested == 0) return cursor.position();
                --nested;
                continue;
            }
            if (nested > 0) continue;
            // A CONTINUE counts as page setup only after a PLS. previous is not updated by a
            // CONTINUE, so a whole chain of CONTINUEs after one PLS is kept.
            if (isPageSetupRecord(r.type) || (r.type == kContinue && previous == kPls)) {
                // Stored raw, as type and bytes, in file order.
                sheet_.extras().xlsPageSetup.push_back({r.type, {r.data.begin(), r.data.end()}});
                if (r.type != kContinue) previous = r.type;
                continue;
            }
            // Any other record resets previous, which ends a PLS chain.
            previous = r.type;
            if (isViewRecord(r.type)) {
                sheet_.extras().xlsView.push_back({r.type, {r.data.begin(), r.data.end()}});
                continue;
            }
            record(r.type, in, cursor);
        }
        // Running out of records before the sheet's EOF returns the end of the stream; it is not
        // an error.
        return cursor.position();
    }

private:
    // An XF index past the table gives kDefaultFormat, and so does an XF that was mapped to the
    // default.
    FormatId format(std::uint16_t xf) const { return xf < g_.xfFormat.size() ? g_.xfFormat[xf] : kDefaultFormat; }

    void record(std::uint16_t type, LittleEndianReader& in, RecordCursor& cursor) {
        switch (type) {
            case kLabelSst: {
                const auto [row, column, xf] = position(in);
                const std::uint32_t index = in.u32();
                // An index past the shared string table gives empty text instead of failing.
                sheet_.setText(row, column, index < g_.strings.size() ? g_.strings[index] : std::string(), format(xf));
                break;
            }
            case kLabel:
            case kRString: {
                const auto [row, column, xf] = position(in);
                // Inline strings use a two-byte length; for rich strings, readString skips the
                // formatting runs.
                sheet_.setText(row, column, readString(in, true), format(xf));
                break;
            }
            case kNumber: {
                const auto [row, column, xf] = position(in);
                sheet_.setNumber(row, column, in.f64(), format(xf));
                break;
            }
            case kRk: {
                const auto [row, column, xf] = position(in);
                sheet_.setNumber(row, column, rkValue(in.u32()), format(xf));
                break;
            }
            case kMulRk: {
                const int row = in.u16();
                const int first = in.u16();
                // After the row and first column come six-byte (XF, RK) pairs and a final two-byte
                // last column, which is not used and is left out of count. Example: 20 bytes
                // remaining give (20 - 2) / 6 = 3 cells.
                if (in.remaining() < 2) break;
                const std::size_t count = (in.remaining() - 2) / 6;
                // Checked once for the whole record, so no cell past the column limit is written.
                if (first + count > kColumnLimit) throw WorkbookError("单元格的列超出 .xls 格式的范围");
                for (std::size_t i = 0; i < count; ++i) {
                    const std::uint16_t xf = in.u16();
                    sheet_.setNumber(row, first + static_cast<int>(i), rkValue(in.u32()), format(xf));
                }
                break;
            }
            case kBlank: {
                const auto [row, column, xf] = position(in);
                sheet_.setFormatId(row, column, format(xf));
                break;
            }
            case kMulBlank: {
                const int row = in.u16();
                const int first = in.u16();
                if (in.remaining() < 2) break;
                // Each cell takes a two-byte XF; the trailing last column is again left out.
                const std::size_t count = (in.remaining() - 2) / 2;
                if (first + count > kColumnLimit) throw WorkbookError("单元格的列超出 .xls 格式的范围");
                for (std::size_t i = 0; i < count; ++i)
                    sheet_.setFormatId(row, first + static_cast<int>(i), format(in.u16()));
                break;
            }
            case kBoolErr: {
                const auto [row, column, xf] = position(in);
                const std::uint8_t value = in.u8();
                // The second byte marks an error, in which case the first is the error code;
                // otherwise the first is a boolean, stored as 1 or 0.
                if (in.u8())
                    sheet_.setText(row, column, errorText(value), format(xf));
                else
                    sheet_.setNumber(row, column, value ? 1.0 : 0.0, format(xf));
                break;
            }
            case kFormula: formula(in, cursor); break;
            case kRow: row(in); break;
            case kColInfo: {
                const int first = in.u16();
                // Only last is clamped to the column limit; a range with first past last is
                // ignored.
                const int last = std::min<int>(in.u16(), kColumnLimit - 1);
                ColumnInfo info;
                // Widths are in 1/256 of a character, so 2560 gives 10.
                info.width = in.u16() / 256.0;
                const std::uint16_t xf = in.u16();
                const std::uint16_t options = in.u16();
                // An XF that maps to the default leaves info.format unset.
                if (format(xf) != kDefaultFormat) info.format = format(xf);
                info.hidden = options & 0x01;
                // Bits 8–10 of the options give the outline level.
                info.outlineLevel = static_cast<std::uint8_t>((options >> 8) & 0x07);
                // Because of the && short-circuit, only ranges with first <= last are counted;
                // after kColumnLimit of them, further COLINFO records are ignored.
                if (first <= last && ++columnRecords_ <= kColumnLimit) sheet_.setColumnInfo(first, last, info);
                break;
            }
            // The default width is taken as a whole number of characters.
            case kDefColWidth: sheet_.setDefaultColumnWidth(in.u16()); break;
            case kDefaultRowHeight: {
                in.u16();
                // The first field is read past; the height drops its top bit and is in twentieths
                // of a point.
                sheet_.setDefaultRowHeight((in.u16() & 0x7FFF) / 20.0);
                break;
            }
            case kMergedCells: {
                const std::size_t count = in.u16();
                // need() is given all eight bytes of each block before any of them is read.
                in.need(count * 8);
                for (std::size_t i = 0; i < count; ++i) {
                    CellRange m;
                    m.firstRow = in.u16();
                    m.lastRow = in.u16();
                    m.firstColumn = in.u16();
                    m.lastColumn = in.u16();
                    // Damaged or overlapping blocks are passed over, and so is
                    // everything past more blocks than any real sheet has.
                    if (sheet_.merges().size() < kMaxMergesRead) sheet_.merge(m);
                }
                break;
            }
            default: break;
        }
    }

    struct Position {
        int row;
        int column;
        std::uint16_t xf;
    };
    // Columns past the format's 256 are not written by any writer of it.
    static Position position(LittleEndianReader& in) {
        // The row is used as read; only the column is checked.
        const int row = in.u16();
        const int column = in.u16();
        if (column >= kColumnLimit) throw WorkbookError("单元格的列超出 .xls 格式的范围");
        return {row, column, in.u16()};
    }

    void formula(LittleEndianReader& in, RecordCursor& cursor) {
        const auto [row, column, xf] = position(in);
        // The eight result bytes are a double unless the last two are both 0xFF; in that case byte
        // 0 gives the kind of result and byte 2 its value.
        const auto result = in.take(8);
        if (result[6] != 0xFF || result[7] != 0xFF) {
            LittleEndianReader value(result);
            sheet_.setNumber(row, column, value.f64(), format(xf));
            return;
        }
        switch (result[0]) {
            case 0: {  // a text result follows in its own record, after any shared formula
                Record next;
                // SHRFMLA, ARRAY and TABLE records between the formula and its STRING are consumed
                // so the STRING can be found; if no STRING follows, the cell is left unset.
                while (cursor.peekType() == kSharedFormula || cursor.peekType() == kArray ||
                       cursor.peekType() == kTable) {
                    cursor.next(next);
                }
                if (cursor.peekType() == kString && cursor.next(next)) {
                    LittleEndianReader text(next.data);
                    sheet_.setText(row, column, readString(text, true), format(xf));
                }
                break;
            }
            case 1: sheet_.setNumber(row, column, result[2] ? 1.0 : 0.0, format(xf)); break;
            case 2: sheet_.setText(row, column, errorText(result[2]), format(xf)); break;
            // Any other result kind stores only the cell's format.
            default: sheet_.setFormatId(row, column, format(xf)); break;
        }
    }

    void row(LittleEndianReader& in) {
        const int index = in.u16();
        // Skips the column range and, after the height, four more bytes before the options.
        in.skip(4);
        const std::uint16_t height = in.u16();
        in.skip(4);
        const std::uint32_t options = in.u32();
        RowInfo info;
        // A set top bit leaves the height unset; otherwise 300 gives 15 pt.
        if (!(height & 0x8000)) info.height = (height & 0x7FFF) / 20.0;
        info.outlineLevel = static_cast<std::uint8_t>(options & 0x07);
        info.hidden = options & 0x20;
        info.customHeight = options & 0x40;
        // The row's XF is used only when option 0x80 is set; bits 16–27 give its index.
        if ((options & 0x80) && format((options >> 16) & 0x0FFF) != kDefaultFormat) {
            info.format = format((options >> 16) & 0x0FFF);
        }
        // A row record with nothing to say is not worth keeping.
        if (!(info == RowInfo{})) sheet_.setRowInfo(index, info);
    }

    const Globals& g_;
    Sheet& sheet_;
    // Counts the COLINFO ranges accepted so far, for the limit in record().
    int columnRecords_ = 0;
};

}  // namespace

Workbook decodeXls(std::span<const std::uint8_t> file) {
    auto stream = readCompoundStream(file, "Workbook", file.size());
    if (!stream) {
        // A Book stream with no Workbook stream is reported as the older format instead of as a
        // missing workbook.
        if (readCompoundStream(file, "Book", file.size()))
            throw WorkbookError("不支持 Excel 95 或更早版本的 .xls 文件");
        throw WorkbookError("文件中没有工作簿数据");
    }
    Workbook wb(FileFormat::Xls);
    Globals g = readGlobals(*stream, wb.extras());

    // Cell formats: XF 15 is the default; every other cell XF becomes an entry.
    if (g.xfs.size() > kFirstCellXf && !(g.xfs[kFirstCellXf].protection & 0x4)) {
        wb.setDefaultFormat(toFormat(g.xfs[kFirstCellXf], g));
    } else if (!g.fonts.empty()) {
        CellFormat base;
        base.font = g.fonts.front();
        wb.setDefaultFormat(base);
    }
    g.xfFormat.reserve(g.xfs.size());
    for (const auto& xf : g.xfs) {
        // xfFormat holds one entry per XF in record order, so cell records can index it directly;
        // XFs with bit 0x4 set map to the default.
        g.xfFormat.push_back((xf.protection & 0x4) ? kDefaultFormat : wb.addFormat(toFormat(xf, g)));
    }

    // Sheets must follow one another; overlapping ones would be read twice.
    std::vector<std::size_t> order(g.sheets.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // stable_sort keeps file order among equal offsets; the overlap check below then refuses such
    // pairs.
    std::stable_sort(order.begin(), order.end(),
                     [&](auto a, auto b) { return g.sheets[a].offset < g.sheets[b].offset; });
    std::vector<bool> isWorksheet(g.sheets.size(), false);
    std::size_t end = 0;
    for (std::size_t i : order) {
        const auto& e = g.sheets[i];
        // Only entries of type 0 are examined; entries of any other type stay non-worksheets.
        if (e.type != 0) continue;
        // In this pass, end is one past the previous start, so two entries at the same offset
        // fail; the + 8 requires room for a four-byte header and four bytes of body.
        if (e.offset < end || e.offset + 8u > stream->size())
            throw WorkbookError("工作表的位置超出工作簿数据或相互重叠");
        RecordCursor cursor(*stream, e.offset);
        Record bof;
        if (!cursor.next(bof) || bof.type != kBof || bof.data.size() < 4) throw WorkbookError("工作表数据已损坏");
        LittleEndianReader head(bof.data);
        head.u16();
        // The second BOF field decides whether this is a worksheet; any other kind is skipped.
        isWorksheet[i] = head.u16() == kWorksheetType;
        end = e.offset + 1;
    }
    std::map<std::size_t, Sheet*> sheetAt;
    // Sheets are added in BOUNDSHEET order, not offset order, so the workbook keeps the file's
    // sheet order; the 1-based entry number is used for fallback names.
    for (std::size_t i = 0; i < g.sheets.size(); ++i) {
        if (!isWorksheet[i]) continue;
        Sheet* sheet = addLoadedSheet(wb, g.sheets[i].name, static_cast<int>(i) + 1);
        // A visibility above 2 is capped to 2.
        sheet->setVisibility(static_cast<SheetVisibility>(std::min<int>(g.sheets[i].visibility, 2)));
        sheetAt[i] = sheet;
    }
    end = 0;
    for (std::size_t i : order) {
        if (!isWorksheet[i]) continue;
        // In this pass, end is where the previous sheet's read stopped, so a sheet that starts
        // inside the previous sheet's records throws.
        if (g.sheets[i].offset < end) throw WorkbookError("工作表数据相互重叠");
        end = SheetReader(g, *sheetAt[i]).read(*stream, g.sheets[i].offset);
    }
    // A file whose entries are all non-worksheets is refused.
    if (wb.sheetCount() == 0) throw WorkbookError("工作簿中没有工作表");
    return wb;
}

}  // namespace kestrin::spreadsheet

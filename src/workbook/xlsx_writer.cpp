// Writes a workbook as an .xlsx package: workbook, sheets, shared strings
// and styles parts in a zip.
#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "workbook/codecs.h"
#include "workbook/container.h"
#include "workbook/workbook_error.h"
#include "workbook/xlsx_names.h"

namespace kestrin::spreadsheet {
namespace {

using namespace xlsx;

// Prefixed to every XML part this file builds; the theme part is copied from the workbook's extras
// without it.
constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// In attribute mode, quotes, line feeds and tabs become character references, because a parser
// would otherwise end the value or turn them into spaces; in element text they stay literal. A
// carriage return is always written as &#13; so line-end normalisation cannot drop it. The test is
// on the unsigned byte, so bytes from 0x80 up pass through and UTF-8 text survives.
void escapeInto(std::string& out, std::string_view text, bool attribute) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += attribute ? "&quot;" : "\""; break;
            case '\r': out += "&#13;"; break;
            case '\n': out += attribute ? "&#10;" : "\n"; break;
            case '\t': out += attribute ? "&#9;" : "\t"; break;
            default:
                if (c >= 0x20) out += ch;  // other control characters cannot appear in XML
                break;
        }
    }
}

// Returns an escaped copy, in attribute mode unless told otherwise: esc("a\"b") gives a&quot;b,
// while esc("a\"b", false) keeps the quote.
std::string esc(std::string_view text, bool attribute = true) {
    std::string out;
    out.reserve(text.size());
    escapeInto(out, text, attribute);
    return out;
}

// Finds the shortest %g text that reads back as exactly v, trying 1 to 17 significant digits; 17
// always suffices for a double. For 0.1 the first try, "0.1", already round-trips. A NaN never
// compares equal, so it falls through with its 17-digit text.
std::string num(double v) {
    char buf[32];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// An RGB value keeps only its low 24 bits, with a fixed FF alpha in front: 0x12ABCDEF becomes
// rgb="FFABCDEF". A theme color carries a tint attribute only when the tint is nonzero.
std::string colorXml(const char* element, const Color& c) {
    char buf[64];
    switch (c.kind) {
        case Color::Kind::Automatic: return std::string("<") + element + " auto=\"1\"/>";
        case Color::Kind::Indexed: std::snprintf(buf, sizeof buf, "<%s indexed=\"%u\"/>", element, c.value); return buf;
        case Color::Kind::Rgb:
            std::snprintf(buf, sizeof buf, "<%s rgb=\"FF%06X\"/>", element, c.value & 0xFFFFFFu);
            return buf;
        case Color::Kind::Theme:
            if (c.tint == 0.0) {
                std::snprintf(buf, sizeof buf, "<%s theme=\"%u\"/>", element, c.value);
                return buf;
            }
            return std::string("<") + element + " theme=\"" + std::to_string(c.value) + "\" tint=\"" + num(c.tint) +
                   "\"/>";
    }
    // Reached only if kind holds none of the four enumerators; the caller then gets an empty
    // string.
    return {};
}

// The size is always written and the name is always escaped. Bold, italic and strikeout appear
// only when set. Script 1 and 2 become superscript and subscript, and any other value writes
// nothing. An automatic color, a zero family and the unstated charset are left out.
std::string fontXml(const Font& f) {
    std::string s = "<font>";
    if (f.bold) s += "<b/>";
    if (f.italic) s += "<i/>";
    if (f.strikeout) s += "<strike/>";
    if (f.underline) s += "<u val=\"" + std::string(underlineName(f.underline)) + "\"/>";
    if (f.script == 1) s += "<vertAlign val=\"superscript\"/>";
    if (f.script == 2) s += "<vertAlign val=\"subscript\"/>";
    s += "<sz val=\"" + num(f.size) + "\"/>";
    if (f.color.kind != Color::Kind::Automatic) s += colorXml("color", f.color);
    s += "<name val=\"" + esc(f.name) + "\"/>";
    if (f.family) s += "<family val=\"" + std::to_string(f.family) + "\"/>";
    if (f.charset != kUnstatedCharset) s += "<charset val=\"" + std::to_string(f.charset) + "\"/>";
    return s + "</font>";
}

// Pattern 0, or a pattern whose two colors are both automatic, gives a self-closing patternFill
// with no color children; otherwise only the non-automatic colors are written.
std::string fillXml(const Fill& f) {
    std::string s = "<fill><patternFill patternType=\"" + std::string(fillPatternName(f.pattern)) + "\"";
    if (f.pattern == 0 ||
        (f.foreground.kind == Color::Kind::Automatic && f.background.kind == Color::Kind::Automatic)) {
        return s + "/></fill>";
    }
    s += ">";
    if (f.foreground.kind != Color::Kind::Automatic) s += colorXml("fgColor", f.foreground);
    if (f.background.kind != Color::Kind::Automatic) s += colorXml("bgColor", f.background);
    return s + "</patternFill></fill>";
}

// Entries 0 to 3 of b are left, right, top and bottom, matching names. A side with no style is an
// empty element, a styled side carries its color unless it is automatic, and the diagonal is
// always empty.
std::string borderXml(const std::array<BorderLine, 4>& b) {
    std::string s = "<border>";
    // The file order is left, right, top, bottom, diagonal.
    const char* names[] = {"left", "right", "top", "bottom"};
    for (int i = 0; i < 4; ++i) {
        const BorderLine& line = b[static_cast<std::size_t>(i)];
        if (line.style == BorderStyle::None) {
            s += std::string("<") + names[i] + "/>";
            continue;
        }
        s += std::string("<") + names[i] + " style=\"" + std::string(borderStyleName(line.style)) + "\">";
        if (line.color.kind != Color::Kind::Automatic) s += colorXml("color", line.color);
        s += std::string("</") + names[i] + ">";
    }
    return s + "<diagonal/></border>";
}

// Gives the position of value in list, appending it on first sight, so each distinct value appears
// once and keeps its first position. With list [A], B gets 1 and a later A gets 0 again. index
// must start out holding exactly the entries of list.
template <class T>
std::size_t indexIn(std::vector<T>& list, std::map<T, std::size_t>& index, const T& value) {
    auto [it, inserted] = index.emplace(value, list.size());
    if (inserted) list.push_back(value);
    return it->second;
}

// xfIndex maps each format the sheets use to its position in cellXfs, which is the number cells
// and rows carry in their s attribute; xml is the finished styles part.
struct Styles {
    std::map<FormatId, std::size_t> xfIndex;
    std::string xml;
};

// Works in two passes. First it collects the formats actually referenced, in first-seen order over
// every sheet's rows, cells and column runs. Then it writes one xf per collected format,
// deduplicating fonts, fills, borders and number formats into their own tables.
Styles buildStyles(const Workbook& wb) {
    Styles st;
    std::vector<FormatId> used;
    // An id past the end of the workbook's formats counts as the default format, so it adds no xf
    // of its own.
    auto use = [&](FormatId id) {
        if (id >= wb.formats().size()) id = kDefaultFormat;
        if (st.xfIndex.emplace(id, used.size()).second) used.push_back(id);
    };
    // Used first so the default format becomes xf 0, which is what an omitted s attribute and the
    // fallback in sheetXml point to. Since fonts starts empty, this also makes the default's font
    // font 0.
    use(kDefaultFormat);
    for (int i = 0; i < wb.sheetCount(); ++i) {
        for (const auto& [r, row] : wb.sheet(i)->rows()) {
            if (row.info.format) use(*row.info.format);
            for (const auto& [c, cell] : row.cells) use(cell.format);
        }
        for (const auto& run : wb.sheet(i)->columnRuns()) {
            if (run.info.format) use(*run.info.format);
        }
    }
    std::vector<Font> fonts;
    std::map<Font, std::size_t> fontIndex;
    std::vector<Fill> fills{Fill{}, Fill{17, {}, {}}};  // "none" and "gray125" come first by rule
    std::map<Fill, std::size_t> fillIndex{{fills[0], 0}, {fills[1], 1}};
    // A default-constructed set of four lines is border 0.
    std::vector<std::array<BorderLine, 4>> borders{{}};
    std::map<std::array<BorderLine, 4>, std::size_t> borderIndex{{borders[0], 0}};
    // Maps each custom number-format code to the id it was given.
    std::map<std::string, int> customFormats;
    std::string xfs;
    for (FormatId id : used) {
        const CellFormat& f = wb.format(id);
        // A negative result means the code has no built-in id. Custom codes are numbered from 164
        // upward in first-seen order, and a repeated code keeps its first id: codes X, Y, X get
        // 164, 165, 164.
        int numberFormat = builtinNumberFormatId(f.numberFormat);
        if (numberFormat < 0) {
            numberFormat =
                customFormats.emplace(f.numberFormat, 164 + static_cast<int>(customFormats.size())).first->second;
        }
        const auto font = indexIn(fonts, fontIndex, f.font);
        const auto fill = indexIn(fills, fillIndex, f.fill);
        const auto border = indexIn(borders, borderIndex, f.borders);
        // Every xf inherits from the single cell-style xf 0. Each apply flag is written only when
        // its index is nonzero, that is, when it differs from entry 0 of its table (number format
        // 0 being the built-in General).
        xfs += "<xf numFmtId=\"" + std::to_string(numberFormat) + "\" fontId=\"" + std::to_string(font) +
               "\" fillId=\"" + std::to_string(fill) + "\" borderId=\"" + std::to_string(border) + "\" xfId=\"0\"";
        if (numberFormat) xfs += " applyNumberFormat=\"1\"";
        if (font) xfs += " applyFont=\"1\"";
        if (fill) xfs += " applyFill=\"1\"";
        if (border) xfs += " applyBorder=\"1\"";
        // Alignment and protection attributes are written only for values that differ from the
        // defaults: horizontal General, vertical Bottom, no rotation, no wrap, indent or shrink,
        // locked, and formula shown. When neither element has anything to say, the xf closes
        // itself.
        std::string alignment;
        if (f.halign != HAlign::General) alignment += " horizontal=\"" + std::string(halignName(f.halign)) + "\"";
        if (f.valign != VAlign::Bottom) alignment += " vertical=\"" + std::string(valignName(f.valign)) + "\"";
        if (f.rotation) alignment += " textRotation=\"" + std::to_string(f.rotation) + "\"";
        if (f.wrap) alignment += " wrapText=\"1\"";
        if (f.indent) alignment += " indent=\"" + std::to_string(f.indent) + "\"";
        if (f.shrinkToFit) alignment += " shrinkToFit=\"1\"";
        std::string protection;
        if (!f.locked) protection += " locked=\"0\"";
        if (f.formulaHidden) protection += " hidden=\"1\"";
        if (!alignment.empty()) xfs += " applyAlignment=\"1\"";
        if (!protection.empty()) xfs += " applyProtection=\"1\"";
        if (alignment.empty() && protection.empty()) {
            xfs += "/>";
            continue;
        }
        xfs += ">";
        if (!alignment.empty()) xfs += "<alignment" + alignment + "/>";
        if (!protection.empty()) xfs += "<protection" + protection + "/>";
        xfs += "</xf>";
    }

    // The parts follow the sequence the styleSheet schema requires: numFmts only when a custom
    // code exists, then fonts, fills, borders, the one cell-style xf, the cellXfs built above and
    // the Normal cell style.
    std::string& s = st.xml;
    s = kXmlHead;
    s += "<styleSheet xmlns=\"" + std::string(kMainNs) + "\">";
    if (!customFormats.empty()) {
        s += "<numFmts count=\"" + std::to_string(customFormats.size()) + "\">";
        // Listed in code order, since customFormats is ordered by code, not by id.
        for (const auto& [code, id] : customFormats) {
            s += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + esc(code) + "\"/>";
        }
        s += "</numFmts>";
    }
    s += "<fonts count=\"" + std::to_string(fonts.size()) + "\">";
    for (const auto& f : fonts) s += fontXml(f);
    s += "</fonts><fills count=\"" + std::to_string(fills.size()) + "\">";
    for (const auto& f : fills) s += fillXml(f);
    s += "</fills><borders count=\"" + std::to_string(borders.size()) + "\">";
    for (const auto& b : borders) s += borderXml(b);
    s += "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
         "borderId=\"0\"/></cellStyleXfs>";
    // One xf per used format, in the order of used, so the positions agree with xfIndex.
    s += "<cellXfs count=\"" + std::to_string(used.size()) + "\">" + xfs + "</cellXfs>";
    s += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
    s += "</styleSheet>";
    return st;
}

// Keeps the template's window settings but selects only the active sheet.
std::string sheetViews(const Sheet& sheet, bool selected) {
    // v is stored sheetViews XML; without it, a minimal view is written, marked selected only for
    // the active sheet.
    std::string v = sheet.extras().xlsxViews;
    if (v.empty()) {
        return std::string("<sheetViews><sheetView") + (selected ? " tabSelected=\"1\"" : "") +
               " workbookViewId=\"0\"/></sheetViews>";
    }
    // Removes every tabSelected attribute along with its value. The closing quote is searched for
    // after the 14 characters of space, name, equals sign and opening quote, and everything up to
    // it is erased, so <sheetView tabSelected="1" workbookViewId="0"> becomes <sheetView
    // workbookViewId="0">. A value without a closing quote stops the loop.
    for (auto at = v.find(" tabSelected=\""); at != std::string::npos; at = v.find(" tabSelected=\"")) {
        const auto close = v.find('"', at + 14);
        if (close == std::string::npos) break;
        v.erase(at, close + 1 - at);
    }
    // Inserts the attribute right after the 10 characters of <sheetView, in the first sheetView
    // that has attributes or else in the first bare one. <sheetViews> matches neither pattern, and
    // only one view gets the attribute.
    if (selected) {
        const auto at = v.find("<sheetView ");
        const auto at2 = v.find("<sheetView>");
        if (at != std::string::npos)
            v.insert(at + 10, " tabSelected=\"1\"");
        else if (at2 != std::string::npos)
            v.insert(at2 + 10, " tabSelected=\"1\"");
    }
    return v;
}

std::string sheetXml(const Sheet& sheet, bool selected, const Styles& styles,
                     const std::unordered_map<std::string, std::size_t>& sst) {
    // Maps a format to its xf; a format buildStyles did not collect gets 0, the default format's
    // xf.
    auto style = [&](FormatId id) {
        auto it = styles.xfIndex.find(id);
        return it == styles.xfIndex.end() ? std::size_t{0} : it->second;
    };
    // The children follow the worksheet schema's sequence: stored sheet properties, dimension,
    // views, sheetFormatPr, cols, sheetData, mergeCells, then the print settings, which are
    // inserted raw.
    std::string s = kXmlHead;
    s += "<worksheet xmlns=\"" + std::string(kMainNs) + "\" xmlns:r=\"" + std::string(kRelNs) + "\">";
    s += sheet.extras().xlsxSheetProperties;
    const int rows = sheet.rowCount();
    const int columns = sheet.columnCount();
    // An empty sheet claims A1. Otherwise the range spans zero-based rows 0 to rowCount-1 and
    // columns 0 to columnCount-1, so a sheet with 3 rows and 2 columns covers rows 0..2 and
    // columns 0..1.
    s +=
        "<dimension ref=\"" + (rows && columns ? rangeName({0, rows - 1, 0, columns - 1}) : std::string("A1")) + "\"/>";
    s += sheetViews(sheet, selected);
    s += "<sheetFormatPr";
    if (sheet.defaultColumnWidth()) s += " defaultColWidth=\"" + num(*sheet.defaultColumnWidth()) + "\"";
    // defaultRowHeight is a required attribute, so the standard height stands in when the sheet
    // has none.
    s += " defaultRowHeight=\"" + num(sheet.defaultRowHeight().value_or(kStandardRowHeight)) + "\"/>";
    if (!sheet.columnRuns().empty()) {
        s += "<cols>";
        for (const auto& run : sheet.columnRuns()) {
            // Runs hold zero-based inclusive columns and are written one-based: first 0 and last 2
            // give min 1 and max 3. The width is always written, falling back to the sheet default
            // and then to the standard width, but customWidth marks only a run with a width of its
            // own.
            s += "<col min=\"" + std::to_string(run.first + 1) + "\" max=\"" + std::to_string(run.last + 1) + "\"";
            s += " width=\"" + num(run.info.width.value_or(sheet.defaultColumnWidth().value_or(kStandardColumnWidth))) +
                 "\"";
            if (run.info.format) s += " style=\"" + std::to_string(style(*run.info.format)) + "\"";
            if (run.info.hidden) s += " hidden=\"1\"";
            if (run.info.width) s += " customWidth=\"1\"";
            if (run.info.outlineLevel) s += " outlineLevel=\"" + std::to_string(run.info.outlineLevel) + "\"";
            s += "/>";
        }
        s += "</cols>";
    }
    s += "<sheetData>";
    for (const auto& [r, row] : sheet.rows()) {
        // Rows are zero-based in the model and one-based in the file. A row style takes effect
        // only with customFormat set. A row without cells is still written, self-closing, for its
        // height, visibility, style and outline level.
        s += "<row r=\"" + std::to_string(r + 1) + "\"";
        if (row.info.height) s += " ht=\"" + num(*row.info.height) + "\"";
        if (row.info.customHeight) s += " customHeight=\"1\"";
        if (row.info.hidden) s += " hidden=\"1\"";
        if (row.info.format) s += " s=\"" + std::to_string(style(*row.info.format)) + "\" customFormat=\"1\"";
        if (row.info.outlineLevel) s += " outlineLevel=\"" + std::to_string(row.info.outlineLevel) + "\"";
        if (row.cells.empty()) {
            s += "/>";
            continue;
        }
        s += ">";
        for (const auto& [c, cell] : row.cells) {
            s += "<c r=\"" + cellName(r, c) + "\"";
            // The s attribute is left out for xf 0.
            if (const auto id = style(cell.format)) s += " s=\"" + std::to_string(id) + "\"";
            switch (cell.kind) {
                // A text cell stores its index in the shared-string table. at() throws if the text
                // is missing, but encodeXlsx builds the table from every text cell of every sheet
                // before any sheet is written. An empty cell is kept for its style.
                case CellKind::Text: s += " t=\"s\"><v>" + std::to_string(sst.at(cell.text)) + "</v></c>"; break;
                case CellKind::Number: s += "><v>" + num(cell.number) + "</v></c>"; break;
                case CellKind::Empty: s += "/>"; break;
            }
        }
        s += "</row>";
    }
    s += "</sheetData>";
    if (!sheet.merges().empty()) {
        s += "<mergeCells count=\"" + std::to_string(sheet.merges().size()) + "\">";
        for (const auto& m : sheet.merges()) s += "<mergeCell ref=\"" + rangeName(m) + "\"/>";
        s += "</mergeCells>";
    }
    // Without stored print settings, a pageMargins element with fixed values is written.
    if (sheet.extras().xlsxPrint.empty()) {
        s += "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>";
    } else {
        s += sheet.extras().xlsxPrint;
    }
    return s + "</worksheet>";
}

}  // namespace

// Refuses a workbook with no sheets. The styles and the shared-string table are built first, since
// every sheet part needs them; then the package parts are added to the zip.
std::vector<std::uint8_t> encodeXlsx(const Workbook& wb) {
    if (wb.sheetCount() == 0) throw WorkbookError("工作簿中没有工作表");
    const Styles styles = buildStyles(wb);

    // Each distinct text gets the next index in first-seen order over sheets, rows and cells, and
    // total counts every text cell: texts a, b, a get indices 0, 1, 0, count 3 and uniqueCount 2.
    // Strings are escaped as element text, and xml:space="preserve" keeps their leading and
    // trailing spaces.
    std::unordered_map<std::string, std::size_t> sst;
    std::string strings;
    std::size_t total = 0;
    for (int i = 0; i < wb.sheetCount(); ++i) {
        for (const auto& [r, row] : wb.sheet(i)->rows()) {
            for (const auto& [c, cell] : row.cells) {
                if (cell.kind != CellKind::Text) continue;
                ++total;
                if (sst.emplace(cell.text, sst.size()).second) {
                    strings += "<si><t xml:space=\"preserve\">";
                    escapeInto(strings, cell.text, false);
                    strings += "</t></si>";
                }
            }
        }
    }

    // The active sheet is the first visible one, or sheet 0 when none is visible. It becomes the
    // workbook's activeTab and the only sheet marked selected.
    int active = 0;
    while (active < wb.sheetCount() && wb.sheet(active)->visibility() != SheetVisibility::Visible) ++active;
    if (active == wb.sheetCount()) active = 0;
    // The theme part is written only when the workbook carries stored theme XML; only then is it
    // declared in the content types and related from the workbook.
    const bool theme = !wb.extras().xlsxTheme.empty();

    ZipWriter zip;
    std::string types = kXmlHead;
    types +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    if (theme)
        types +=
            "<Override PartName=\"/xl/theme/theme1.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>";
    // Sheet parts are numbered from 1. The same number is the sheet's sheetId, its relationship id
    // rIdN and its part name, here and in the loop below.
    for (int i = 1; i <= wb.sheetCount(); ++i) {
        types += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    }
    types += "</Types>";
    zip.add("[Content_Types].xml", types);

    zip.add("_rels/.rels", std::string(kXmlHead) +
                               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" Type=\"" +
                               std::string(kRelOfficeDocument) + "\" Target=\"xl/workbook.xml\"/></Relationships>");

    std::string book = kXmlHead;
    book += "<workbook xmlns=\"" + std::string(kMainNs) + "\" xmlns:r=\"" + std::string(kRelNs) + "\">";
    if (wb.extras().date1904) book += "<workbookPr date1904=\"1\"/>";
    book += "<bookViews><workbookView activeTab=\"" + std::to_string(active) + "\"/></bookViews><sheets>";
    std::string rels = kXmlHead;
    rels += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int i = 1; i <= wb.sheetCount(); ++i) {
        const Sheet& sheet = *wb.sheet(i - 1);
        const std::string id = std::to_string(i);
        book += "<sheet name=\"" + esc(sheet.name()) + "\" sheetId=\"" + id + "\"";
        if (sheet.visibility() == SheetVisibility::Hidden) book += " state=\"hidden\"";
        if (sheet.visibility() == SheetVisibility::VeryHidden) book += " state=\"veryHidden\"";
        book += " r:id=\"rId" + id + "\"/>";
        rels += "<Relationship Id=\"rId" + id + "\" Type=\"" + std::string(kRelWorksheet) +
                "\" Target=\"worksheets/sheet" + id + ".xml\"/>";
        zip.add("xl/worksheets/sheet" + id + ".xml", sheetXml(sheet, i - 1 == active, styles, sst));
    }
    book += "</sheets></workbook>";
    // Named ids keep these relationships apart from the numbered sheet ids.
    rels += "<Relationship Id=\"rIdStyles\" Type=\"" + std::string(kRelStyles) + "\" Target=\"styles.xml\"/>";
    rels += "<Relationship Id=\"rIdStrings\" Type=\"" + std::string(kRelSharedStrings) +
            "\" Target=\"sharedStrings.xml\"/>";
    if (theme)
        rels += "<Relationship Id=\"rIdTheme\" Type=\"" + std::string(kRelTheme) + "\" Target=\"theme/theme1.xml\"/>";
    rels += "</Relationships>";
    zip.add("xl/workbook.xml", book);
    zip.add("xl/_rels/workbook.xml.rels", rels);
    zip.add("xl/styles.xml", styles.xml);
    zip.add("xl/sharedStrings.xml", std::string(kXmlHead) + "<sst xmlns=\"" + std::string(kMainNs) + "\" count=\"" +
                                        std::to_string(total) + "\" uniqueCount=\"" + std::to_string(sst.size()) +
                                        "\">" + strings + "</sst>");
    if (theme) zip.add("xl/theme/theme1.xml", wb.extras().xlsxTheme);
    return zip.finish();
}

}  // namespace kestrin::spreadsheet

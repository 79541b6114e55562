// Reads an .xlsx package. Element names are matched without their namespace
// prefix, so files from any writer read the same.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "workbook/codecs.h"
#include "workbook/container.h"
#include "workbook/sheet.h"
#include "workbook/text_codec.h"
#include "workbook/workbook_error.h"
#include "workbook/xlsx_names.h"

namespace kestrin::spreadsheet {
namespace {

using namespace xlsx;

// No part may unpack to more than deflate can make of the whole file.
std::size_t partLimit(std::size_t fileSize) {
    // For a 1,000-byte file this is 1,032,000 + 65,536 = 1,097,536 bytes; the cap of 128 MiB
    // (134,217,728 bytes) takes over for files of roughly 130,000 bytes and up.
    const std::size_t bound = fileSize * 1032 + 65536;
    return std::min<std::size_t>(bound, std::size_t{128} << 20);
}

// Cuts at the first colon only: "x:sheet" gives "sheet", "sheet" stays whole.
std::string_view localName(const char* name) {
    std::string_view n(name);
    const auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// First element child with that local name, or a null node; pugixml accessors on a null node
// return empty values, so calls like child(child(root, "a"), "b") need no checks in between.
pugi::xml_node child(pugi::xml_node node, std::string_view name) {
    for (auto c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && localName(c.name()) == name) return c;
    }
    return {};
}

// Calls f for each matching element child in document order; a null node gives no calls, which is
// how absent sections such as `cols` are skipped.
template <class F>
void forChildren(pugi::xml_node node, std::string_view name, F&& f) {
    for (auto c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && localName(c.name()) == name) f(c);
    }
}

// The relationship id attribute, whatever prefix the file gave its namespace.
std::string relId(pugi::xml_node node) {
    // Takes the first attribute whose name ends in ":id", so "r:id" or "x:id" both match; a bare
    // "id" does not. Returns an empty string when none matches.
    for (auto a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view n(a.name());
        if (n.size() > 3 && n.substr(n.size() - 3) == ":id") return a.value();
    }
    return {};
}

// A present attribute is true only for "1" or "true"; "0", "false" or any other text is false.
bool flag(pugi::xml_attribute a, bool absent) {
    if (!a) return absent;
    std::string_view v(a.value());
    return v == "1" || v == "true";
}

// Character references may name surrogates or numbers beyond Unicode and a
// part may hold stray bytes: each becomes U+FFFD, so that every text leaving
// the reader is valid UTF-8.
std::string textOf(const char* xmlText) { return validUtf8(xmlText); }

// Excel writes characters XML cannot hold as _xHHHH_.
std::string unescapeText(std::string_view raw) {
    // UTF-8 is repaired before decoding so that the decoded characters are appended to already
    // valid text; text with no "_x" is returned as is.
    const std::string valid = validUtf8(raw);
    const std::string_view s(valid);
    if (s.find("_x") == std::string_view::npos) return valid;
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        // An escape is exactly seven bytes, "_x" plus four hex digits plus "_": "A_x0009_B"
        // becomes "A", a tab, "B".
        if (i + 7 <= s.size() && s[i] == '_' && s[i + 1] == 'x' && s[i + 6] == '_' &&
            std::all_of(s.begin() + static_cast<long>(i) + 2, s.begin() + static_cast<long>(i) + 6,
                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            const auto code = static_cast<char16_t>(std::strtoul(std::string(s.substr(i + 2, 4)).c_str(), nullptr, 16));
            out += toUtf8(std::u16string_view(&code, 1));
            i += 7;
        } else {
            // Anything else, including "_x" not followed by four hex digits and an underscore, is
            // copied byte by byte.
            out += s[i++];
        }
    }
    return out;
}

class Xml {
public:
    // parse_ws_pcdata_single keeps a whitespace-only text node when it is the element's only
    // child, so `<t> </t>` still yields a space. A parse failure throws WorkbookError naming the
    // part. Nodes from root() belong to doc_ and live only as long as this object.
    Xml(const std::string& text, const std::string& part) {
        const auto result =
            doc_.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!result) throw WorkbookError("部件 " + part + " 不是有效的 XML");
    }
    pugi::xml_node root() const { return doc_.document_element(); }

private:
    pugi::xml_document doc_;
};

// Resolves a relationship target against its source folder: "xl/" + "worksheets/sheet1.xml" gives
// "xl/worksheets/sheet1.xml", "xl/worksheets/" + "../media/a.png" gives "xl/media/a.png". A
// leading "/" means package-absolute and is just removed.
std::string joinPath(const std::string& base, std::string_view target) {
    if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
    std::vector<std::string> parts;
    std::string path = base + std::string(target);
    std::size_t start = 0;
    // The `<=` lets the last piece, after the final slash, be handled; empty pieces from doubled
    // slashes and "." are skipped, and ".." above the root is dropped.
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string piece = path.substr(start, slash - start);
        if (piece == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = slash + 1;
    }
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// Keeps the trailing slash: "xl/workbook.xml" gives "xl/", a name with no slash gives "".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// `target` is already resolved to a path inside the package.
struct Relationship {
    std::string type;
    std::string target;
};

// Part "xl/workbook.xml" reads "xl/_rels/workbook.xml.rels"; part "" reads the package's
// "_rels/.rels". A missing .rels file gives an empty map, external targets are left out, and a
// repeated Id keeps the later entry.
std::map<std::string, Relationship> readRelationships(ZipReader& zip, const std::string& part) {
    std::map<std::string, Relationship> rels;
    const std::string folder = folderOf(part);
    const auto text = zip.read(folder + "_rels/" + part.substr(folder.size()) + ".rels");
    if (!text) return rels;
    Xml xml(*text, part + ".rels");
    forChildren(xml.root(), "Relationship", [&](pugi::xml_node r) {
        if (std::string_view(r.attribute("TargetMode").value()) == "External") return;
        rels[r.attribute("Id").value()] = {r.attribute("Type").value(),
                                           joinPath(folder, r.attribute("Target").value())};
    });
    return rels;
}

// rgb wins over theme, theme over indexed. An 8-digit ARGB value loses its alpha: "FF112233" gives
// 0x112233. A null node or none of the attributes gives a default Color.
Color readColor(pugi::xml_node node) {
    if (!node) return {};
    if (auto rgb = node.attribute("rgb")) {
        std::string_view v(rgb.value());
        if (v.size() == 8) v.remove_prefix(2);
        return Color::rgb(static_cast<std::uint32_t>(std::strtoul(std::string(v).c_str(), nullptr, 16)));
    }
    if (auto theme = node.attribute("theme")) return Color::theme(theme.as_uint(), node.attribute("tint").as_double());
    if (auto indexed = node.attribute("indexed")) return Color::indexed(indexed.as_uint());
    return {};
}

// Lists indexed as in styles.xml; xfFormat maps the n-th cellXfs entry to the FormatId the
// workbook gave it.
struct StyleParts {
    std::vector<Font> fonts;
    std::vector<Fill> fills;
    std::vector<std::array<BorderLine, 4>> borders;
    std::map<int, std::string> numberFormats;
    std::vector<FormatId> xfFormat;
};

// charset starts as kUnstatedCharset and is replaced only when a charset element exists. `<b/>`
// without val counts as on, `<b val="0"/>` as off; `<u/>` without val is 1; vertAlign gives 1 for
// superscript, 2 for subscript, otherwise 0; a `sz` whose val is missing or unparsable gives 11.
Font readFont(pugi::xml_node n) {
    Font f;
    f.charset = kUnstatedCharset;
    auto on = [&](const char* name) {
        auto c = child(n, name);
        return c && flag(c.attribute("val"), true);
    };
    f.bold = on("b");
    f.italic = on("i");
    f.strikeout = on("strike");
    if (auto u = child(n, "u")) f.underline = u.attribute("val") ? underlineFromName(u.attribute("val").value()) : 1;
    if (auto va = child(n, "vertAlign")) {
        std::string_view v(va.attribute("val").value());
        f.script = v == "superscript" ? 1 : v == "subscript" ? 2 : 0;
    }
    if (auto sz = child(n, "sz")) f.size = sz.attribute("val").as_double(11.0);
    f.color = readColor(child(n, "color"));
    if (auto name = child(n, "name")) f.name = textOf(name.attribute("val").value());
    if (auto family = child(n, "family")) f.family = static_cast<std::uint8_t>(family.attribute("val").as_uint());
    if (auto charset = child(n, "charset")) f.charset = static_cast<std::uint8_t>(charset.attribute("val").as_uint());
    return f;
}

// Only patternFill is read; any other fill element leaves a default Fill.
Fill readFill(pugi::xml_node n) {
    Fill f;
    if (auto p = child(n, "patternFill")) {
        f.pattern = fillPatternFromName(p.attribute("patternType").value());
        f.foreground = readColor(child(p, "fgColor"));
        f.background = readColor(child(p, "bgColor"));
    }
    return f;
}

// Slots are left, right, top, bottom; "start" and "end" are read only when "left" or "right" is
// absent. Absent sides keep the default BorderLine.
std::array<BorderLine, 4> readBorder(pugi::xml_node n) {
    std::array<BorderLine, 4> b{};
    const char* names[4][2] = {{"left", "start"}, {"right", "end"}, {"top", "top"}, {"bottom", "bottom"}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto side = child(n, names[i][0]);
        if (!side) side = child(n, names[i][1]);
        if (!side) continue;
        b[i].style = borderStyleFromName(side.attribute("style").value());
        b[i].color = readColor(child(side, "color"));
    }
    return b;
}

// A missing attribute reads as 0, the first entry; an index past the end gives the fallback. The
// result is a reference, so the fallback must outlive its use, which is why readXf passes statics
// or list elements.
template <class T>
const T& pick(const std::vector<T>& list, pugi::xml_attribute index, const T& fallback) {
    const auto i = index.as_uint();
    return i < list.size() ? list[i] : fallback;
}

// Without fonts the static default Font is used, otherwise font 0 stands in for a bad fontId. A
// numFmtId defined in the part wins over a built-in one; with neither, numberFormat keeps the
// CellFormat default.
CellFormat readXf(pugi::xml_node xf, const StyleParts& parts) {
    CellFormat f;
    static const Font kFont{};
    static const Fill kFill{};
    static const std::array<BorderLine, 4> kBorder{};
    f.font = pick(parts.fonts, xf.attribute("fontId"), parts.fonts.empty() ? kFont : parts.fonts.front());
    f.fill = pick(parts.fills, xf.attribute("fillId"), kFill);
    f.borders = pick(parts.borders, xf.attribute("borderId"), kBorder);
    const int number = xf.attribute("numFmtId").as_int();
    if (auto it = parts.numberFormats.find(number); it != parts.numberFormats.end())
        f.numberFormat = it->second;
    else if (auto builtin = builtinNumberFormat(number); !builtin.empty())
        f.numberFormat = std::string(builtin);
    // Alignment and protection fields change only when their element exists. Rotation and indent
    // are clamped to 255 so they fit in a byte.
    if (auto a = child(xf, "alignment")) {
        if (auto h = a.attribute("horizontal")) f.halign = halignFromName(h.value());
        if (auto v = a.attribute("vertical")) f.valign = valignFromName(v.value());
        f.wrap = flag(a.attribute("wrapText"), false);
        f.shrinkToFit = flag(a.attribute("shrinkToFit"), false);
        f.rotation = static_cast<std::uint8_t>(std::min(a.attribute("textRotation").as_uint(), 255u));
        f.indent = static_cast<std::uint8_t>(std::min(a.attribute("indent").as_uint(), 255u));
    }
    if (auto p = child(xf, "protection")) {
        // Inside a present protection element, a missing `locked` means locked.
        f.locked = flag(p.attribute("locked"), true);
        f.formulaHidden = flag(p.attribute("hidden"), false);
    }
    return f;
}

// Number formats, fonts, fills and borders are read before cellXfs because readXf indexes into
// them. The first xf also becomes the workbook default, and each xf is registered with the
// workbook so sheet cells can refer to it by index.
StyleParts readStyles(const std::string& text, Workbook& wb) {
    StyleParts parts;
    Xml xml(text, "styles.xml");
    const auto root = xml.root();
    forChildren(child(root, "numFmts"), "numFmt", [&](pugi::xml_node n) {
        parts.numberFormats[n.attribute("numFmtId").as_int()] = textOf(n.attribute("formatCode").value());
    });
    forChildren(child(root, "fonts"), "font", [&](pugi::xml_node n) { parts.fonts.push_back(readFont(n)); });
    forChildren(child(root, "fills"), "fill", [&](pugi::xml_node n) { parts.fills.push_back(readFill(n)); });
    forChildren(child(root, "borders"), "border", [&](pugi::xml_node n) { parts.borders.push_back(readBorder(n)); });
    bool first = true;
    forChildren(child(root, "cellXfs"), "xf", [&](pugi::xml_node n) {
        const CellFormat f = readXf(n, parts);
        if (first) {
            wb.setDefaultFormat(f);
            first = false;
        }
        parts.xfFormat.push_back(wb.addFormat(f));
    });
    return parts;
}

std::vector<std::string> readSharedStrings(const std::string& text) {
    std::vector<std::string> strings;
    Xml xml(text, "sharedStrings.xml");
    // An si is pushed even when empty, so vector positions match the indexes that cells of type
    // "s" use. Run text is joined after any plain `t`; run formatting is dropped.
    forChildren(xml.root(), "si", [&](pugi::xml_node si) {
        std::string s;
        if (auto t = child(si, "t")) s = t.text().get();
        forChildren(si, "r", [&](pugi::xml_node r) { s += child(r, "t").text().get(); });
        strings.push_back(unescapeText(s));
    });
    return strings;
}

// Drops what needs a namespace declared on the sheet's root: prefixed
// attributes (the printer settings' r:id among them) and prefixed elements.
void dropPrefixed(pugi::xml_node node) {
    // The next sibling is taken before removing, so the loop does not step through a node it has
    // just removed.
    for (auto a = node.first_attribute(); a;) {
        const auto next = a.next_attribute();
        if (std::string_view(a.name()).find(':') != std::string_view::npos) node.remove_attribute(a);
        a = next;
    }
    for (auto c = node.first_child(); c;) {
        const auto next = c.next_sibling();
        if (c.type() == pugi::node_element) {
            // A removed element takes its whole subtree; only unprefixed elements are walked
            // further.
            if (std::string_view(c.name()).find(':') != std::string_view::npos)
                node.remove_child(c);
            else
                dropPrefixed(c);
        }
        c = next;
    }
}

// Whether the subtree is deeper than `limit`, walked without recursion.
bool deeperThan(pugi::xml_node root, int limit) {
    // Depth-first walk: going down to a first child adds one level, and climbing back to a parent
    // with no further sibling removes one. Children of root are at depth 0, so true means some
    // node is more than limit levels below them.
    int depth = 0;
    for (pugi::xml_node n = root.first_child(); n;) {
        if (n.first_child()) {
            n = n.first_child();
            if (++depth > limit) return true;
            continue;
        }
        while (n != root && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n == root) break;
        n = n.next_sibling();
    }
    return false;
}

// A fragment kept verbatim so that the template prints and opens as before.
// Real ones are a few levels deep; anything deeper is not a sheet setting.
std::string verbatim(pugi::xml_node node) {
    // Returns "" for a prefixed element or a subtree deeper than 16 levels. dropPrefixed edits the
    // parsed tree in place; format_raw prints without added indentation or newlines.
    if (std::string_view(node.name()).find(':') != std::string_view::npos || deeperThan(node, 16)) return {};
    dropPrefixed(node);
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

void readSheet(const std::string& text, const std::string& part, Sheet& sheet, const StyleParts& styles,
               const std::vector<std::string>& strings) {
    Xml xml(text, part);
    const auto root = xml.root();
    // A missing `s` reads as index 0, the first xf's id; an index past the cellXfs list gives
    // kDefaultFormat.
    auto format = [&](pugi::xml_attribute s) {
        const auto i = s.as_uint();
        return i < styles.xfFormat.size() ? styles.xfFormat[i] : kDefaultFormat;
    };
    if (auto pr = child(root, "sheetPr")) sheet.extras().xlsxSheetProperties = verbatim(pr);
    if (auto views = child(root, "sheetViews")) sheet.extras().xlsxViews = verbatim(views);
    if (auto f = child(root, "sheetFormatPr")) {
        if (auto w = f.attribute("defaultColWidth")) sheet.setDefaultColumnWidth(w.as_double());
        if (auto h = f.attribute("defaultRowHeight")) sheet.setDefaultRowHeight(h.as_double());
    }
    int columnElements = 0;
    forChildren(child(root, "cols"), "col", [&](pugi::xml_node col) {
        if (++columnElements > kMaxColumns) return;  // more than there are columns
        // min and max are 1-based and inclusive: min=3, max=5 gives columns 2 to 4. A missing min
        // reads as 0, giving -1 and a skip; max is clamped to kMaxColumns.
        const int first = col.attribute("min").as_int() - 1;
        const int last = std::min(col.attribute("max").as_int(), kMaxColumns) - 1;
        if (first < 0 || first > last) return;
        ColumnInfo info;
        if (auto w = col.attribute("width")) info.width = w.as_double();
        info.hidden = flag(col.attribute("hidden"), false);
        // A column or row style is stored only when it differs from kDefaultFormat.
        if (auto s = col.attribute("style"); s && format(s) != kDefaultFormat) info.format = format(s);
        // Outline levels are clamped to 7.
        info.outlineLevel = static_cast<std::uint8_t>(std::min(col.attribute("outlineLevel").as_uint(), 7u));
        sheet.setColumnInfo(first, last, info);
    });
    int rowIndex = -1;
    int outOfOrder = 0;  // each costs a shift of the row's cells
    forChildren(child(root, "sheetData"), "row", [&](pugi::xml_node row) {
        // A row without `r` follows the previous one; the first such row is row 0.
        rowIndex = row.attribute("r") ? row.attribute("r").as_int() - 1 : rowIndex + 1;
        // A row outside the sheet is skipped together with all its cells.
        if (rowIndex < 0 || rowIndex >= kMaxRows) return;
        RowInfo info;
        if (auto ht = row.attribute("ht")) info.height = ht.as_double();
        info.customHeight = flag(row.attribute("customHeight"), false);
        info.hidden = flag(row.attribute("hidden"), false);
        // A row's `s` counts only when customFormat is set.
        if (flag(row.attribute("customFormat"), false) && format(row.attribute("s")) != kDefaultFormat) {
            info.format = format(row.attribute("s"));
        }
        info.outlineLevel = static_cast<std::uint8_t>(std::min(row.attribute("outlineLevel").as_uint(), 7u));
        sheet.setRowInfo(rowIndex, info);
        int column = -1;
        forChildren(row, "c", [&](pugi::xml_node c) {
            const int previous = column;
            if (auto ref = c.attribute("r")) {
                const auto pos = parseCellName(ref.value());
                if (!pos) return;
                // The column is updated before the row check, so a cell with another row in its
                // reference is skipped, yet the next cell without `r` still continues from its
                // column.
                column = pos->column;
                if (pos->row != rowIndex) return;
            } else {
                ++column;
            }
            if (column >= kMaxColumns) return;
            // Only a column strictly below the previous one counts; a repeated column does not.
            // After 4096 such cells in the sheet the read fails.
            if (column < previous && ++outOfOrder > 4096) throw WorkbookError("工作表 " + part + " 中的单元格顺序混乱");
            const FormatId id = format(c.attribute("s"));
            const std::string_view type(c.attribute("t").value());
            const auto v = child(c, "v");
            // inlineStr is tested before `!v` because inline strings carry no `v` element.
            if (type == "inlineStr") {
                std::string s;
                if (auto is = child(c, "is")) {
                    if (auto t = child(is, "t")) s = t.text().get();
                    forChildren(is, "r", [&](pugi::xml_node r) { s += child(r, "t").text().get(); });
                }
                sheet.setText(rowIndex, column, unescapeText(s), id);
            } else if (!v) {
                // A cell with no value only keeps its format, which keeps styled blank cells.
                sheet.setFormatId(rowIndex, column, id);
            } else if (type == "s") {
                // A missing or non-numeric index reads as ~0 and, like any index past the list,
                // gives empty text.
                const auto i = v.text().as_ullong(~0ull);
                sheet.setText(rowIndex, column, i < strings.size() ? strings[i] : std::string(), id);
            } else if (type == "str" || type == "e" || type == "d") {
                // Formula strings, error codes and ISO dates are all kept as text.
                sheet.setText(rowIndex, column, unescapeText(v.text().get()), id);
            } else if (type == "b") {
                // A boolean becomes the number 1.0 or 0.0.
                sheet.setNumber(rowIndex, column, v.text().as_int() ? 1.0 : 0.0, id);
            } else {
                // A value parseNumber rejects keeps only the cell's format.
                const auto n = parseNumber(v.text().get());
                if (n)
                    sheet.setNumber(rowIndex, column, *n, id);
                else
                    sheet.setFormatId(rowIndex, column, id);
            }
        });
    });
    forChildren(child(root, "mergeCells"), "mergeCell", [&](pugi::xml_node m) {
        // Merges stop at kMaxMergesRead; references that do not parse are skipped.
        if (sheet.merges().size() >= kMaxMergesRead) return;
        if (auto range = parseRangeName(m.attribute("ref").value())) sheet.merge(*range);
    });
    std::string print;
    // Print fragments are joined in this fixed order, whatever their order in the file; a fragment
    // verbatim rejects adds nothing.
    for (const char* name : {"printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks"}) {
        if (auto n = child(root, name)) print += verbatim(n);
    }
    sheet.extras().xlsxPrint = print;
}

}  // namespace

Workbook decodeXlsx(std::span<const std::uint8_t> file) {
    ZipReader zip(file, partLimit(file.size()));
    std::string bookPart = "xl/workbook.xml";
    // The package relationship ending in "/officeDocument" names the workbook part, with
    // "xl/workbook.xml" used when there is none.
    for (const auto& [id, rel] : readRelationships(zip, "")) {
        if (std::string_view(rel.type).ends_with("/officeDocument")) bookPart = rel.target;
    }
    const auto bookText = zip.read(bookPart);
    if (!bookText) throw WorkbookError("压缩包中没有工作簿部件，不是 .xlsx 工作簿");
    Workbook wb(FileFormat::Xlsx);
    const auto rels = readRelationships(zip, bookPart);
    StyleParts styles;
    std::vector<std::string> strings;
    // Styles, shared strings and the theme are all read before any sheet, because readSheet needs
    // the xf map and the string table.
    for (const auto& [id, rel] : rels) {
        if (std::string_view(rel.type).ends_with("/styles")) {
            if (auto text = zip.read(rel.target)) styles = readStyles(*text, wb);
        } else if (std::string_view(rel.type).ends_with("/sharedStrings")) {
            if (auto text = zip.read(rel.target)) strings = readSharedStrings(*text);
        } else if (std::string_view(rel.type).ends_with("/theme")) {
            if (auto text = zip.read(rel.target)) wb.extras().xlsxTheme = *text;
        }
    }
    Xml book(*bookText, bookPart);
    // date1904 is set only when workbookPr exists.
    if (auto pr = child(book.root(), "workbookPr")) wb.extras().date1904 = flag(pr.attribute("date1904"), false);
    int index = 0;
    forChildren(child(book.root(), "sheets"), "sheet", [&](pugi::xml_node s) {
        // index counts every `sheet` element, skipped ones too, so it keeps each sheet's position
        // in the workbook's list.
        ++index;
        const auto rel = rels.find(relId(s));
        if (rel == rels.end() || !std::string_view(rel->second.type).ends_with("/worksheet"))
            return;  // chart sheets are passed over
        Sheet* sheet = addLoadedSheet(wb, textOf(s.attribute("name").value()), index);
        const std::string& name = sheet->name();
        const std::string_view state(s.attribute("state").value());
        sheet->setVisibility(state == "hidden"       ? SheetVisibility::Hidden
                             : state == "veryHidden" ? SheetVisibility::VeryHidden
                                                     : SheetVisibility::Visible);
        // A worksheet listed in the workbook whose part is missing fails the whole read instead of
        // being skipped.
        const auto text = zip.read(rel->second.target);
        if (!text) throw WorkbookError("缺少工作表“" + name + "”的部件");
        readSheet(*text, rel->second.target, *sheet, styles, strings);
    });
    // A workbook with no sheets, or only non-worksheet ones, is rejected.
    if (wb.sheetCount() == 0) throw WorkbookError("工作簿中没有工作表");
    return wb;
}

}  // namespace kestrin::spreadsheet

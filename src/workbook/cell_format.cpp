/*
 * Converts cell colours to RGB and to legacy palette indexes, and maps alignment, border and fill
 * enums to and from their file names through fixed name tables. An enum's value is its position in
 * its table, so the tables must keep the order of the enums in cell_format.h. Lookups by name are
 * exact, case-sensitive comparisons, and unknown names or indexes fall back to each table's
 * default. Built-in number formats are found by a linear search of a table of id and format code
 * pairs.
 */
#include "workbook/cell_format.h"

#include <limits>

namespace kestrin::spreadsheet {
namespace {

// The standard palette, entries 8..63; 0..7 repeat the first eight.
constexpr std::array<std::uint32_t, 56> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// Colours of the common office theme, slots 0..9, without tint.
constexpr std::array<std::uint32_t, 10> kTheme = {
    0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A, 0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47,
};

// Index i is HAlign value i, so "center" at position 2 is HAlign::Center.
constexpr std::array<std::string_view, 8> kHAlign = {"general", "left",    "center",           "right",
                                                     "fill",    "justify", "centerContinuous", "distributed"};
constexpr std::array<std::string_view, 5> kVAlign = {"top", "center", "bottom", "justify", "distributed"};
constexpr std::array<std::string_view, 14> kBorder = {
    "none",         "thin",    "medium",        "dashed",     "dotted",           "thick",       "double", "hair",
    "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot", "mediumDashDotDot", "slantDashDot"};
constexpr std::array<std::string_view, 19> kPattern = {
    "none",     "solid",     "mediumGray",   "darkGray",    "lightGray",       "darkHorizontal", "darkVertical",
    "darkDown", "darkUp",    "darkGrid",     "darkTrellis", "lightHorizontal", "lightVertical",  "lightDown",
    "lightUp",  "lightGrid", "lightTrellis", "gray125",     "gray0625"};

struct Builtin {
    int id;
    std::string_view code;
};
// Only the ids listed here are known; ids such as 5..8 or 23..36 are not built in here.
constexpr Builtin kBuiltins[] = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/??"},
    {14, "m/d/yy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yy h:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mmss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
};

template <std::size_t N>
std::string_view nameAt(const std::array<std::string_view, N>& names, std::size_t i) {
    // An index past the end gives the first name, so an out-of-range enum prints as "general",
    // "top", "none" or "none".
    return i < N ? names[i] : names[0];
}

template <std::size_t N>
std::size_t indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return i;
    }
    // N means not found; the callers turn it into their default.
    return N;
}

}  // namespace

std::uint32_t resolveRgb(const Color& color) {
    switch (color.kind) {
        case Color::Kind::Automatic: return 0;
        case Color::Kind::Rgb: return color.value;
        // Slots past the ten theme colours give black, and the tint is not applied.
        case Color::Kind::Theme: return color.value < kTheme.size() ? kTheme[color.value] : 0;
        case Color::Kind::Indexed:
            // Indexes 0..7 repeat the first eight entries, so 2 and 10 both give 0xFF0000.
            if (color.value < 8) return kPalette[color.value];
            if (color.value < 64) return kPalette[color.value - 8];
            // Past the palette only 65 gives white; every other index gives black.
            return color.value == 65 ? 0xFFFFFF : 0;
    }
    return 0;
}

std::uint16_t nearestPaletteIndex(const Color& color) {
    // Palette indexes are kept as they are, 0..7 included, rather than moved to 8..63.
    if (color.kind == Color::Kind::Indexed && color.value < 64) {
        return static_cast<std::uint16_t>(color.value);
    }
    // Any other colour is resolved to RGB first, so automatic becomes black and ends up at index
    // 8.
    const std::uint32_t rgb = resolveRgb(color);
    auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    int best = 8;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        int d = 0;
        for (int shift : {16, 8, 0}) {
            const int diff = channel(rgb, shift) - channel(kPalette[i], shift);
            d += diff * diff;
        }
        // Strictly smaller distances win, so of two equally close entries the first wins; 0x7F0000
        // is one step from 0x800000 at position 8 and gives index 16.
        if (d < bestDistance) {
            bestDistance = d;
            // Table positions start at 8 in the palette's own numbering.
            best = static_cast<int>(i) + 8;
        }
    }
    return static_cast<std::uint16_t>(best);
}

void CellFormat::setAllBorders(BorderStyle style, Color color) {
    for (auto& line : borders) line = BorderLine{style, color};
}

std::string_view halignName(HAlign a) { return nameAt(kHAlign, static_cast<std::size_t>(a)); }
std::string_view valignName(VAlign a) { return nameAt(kVAlign, static_cast<std::size_t>(a)); }
std::string_view borderStyleName(BorderStyle s) { return nameAt(kBorder, static_cast<std::size_t>(s)); }
std::string_view fillPatternName(std::uint8_t pattern) { return nameAt(kPattern, pattern); }

HAlign halignFromName(std::string_view name) {
    const auto i = indexOf(kHAlign, name);
    // Unknown names give General, matching HAlign's default.
    return i < kHAlign.size() ? static_cast<HAlign>(i) : HAlign::General;
}
VAlign valignFromName(std::string_view name) {
    const auto i = indexOf(kVAlign, name);
    // Unknown names give Bottom, matching VAlign's default in CellFormat.
    return i < kVAlign.size() ? static_cast<VAlign>(i) : VAlign::Bottom;
}
BorderStyle borderStyleFromName(std::string_view name) {
    const auto i = indexOf(kBorder, name);
    return i < kBorder.size() ? static_cast<BorderStyle>(i) : BorderStyle::None;
}
std::uint8_t fillPatternFromName(std::string_view name) {
    const auto i = indexOf(kPattern, name);
    return i < kPattern.size() ? static_cast<std::uint8_t>(i) : 0;
}

std::string_view builtinNumberFormat(int id) {
    for (const auto& b : kBuiltins) {
        if (b.id == id) return b.code;
    }
    // An empty view means the id is not in the table.
    return {};
}

int builtinNumberFormatId(std::string_view code) {
    for (const auto& b : kBuiltins) {
        // The code must match exactly; "general" in lower case does not find 0.
        if (b.code == code) return b.id;
    }
    return -1;
}

}  // namespace kestrin::spreadsheet

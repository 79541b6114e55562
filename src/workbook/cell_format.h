// The look of a cell: font, alignment, borders, fill, number format and
// protection. Plain values compared field by field; a workbook keeps one
// table of distinct formats and cells refer to it by index.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrin::spreadsheet {

// A colour as a file carries it. Indexed colours are entries of the legacy
// 64-colour palette (8 is black); theme colours refer to the workbook theme.
struct Color {
    enum class Kind : std::uint8_t { Automatic, Indexed, Rgb, Theme };
    Kind kind = Kind::Automatic;
    std::uint32_t value = 0;  // palette index, 0xRRGGBB or theme slot
    double tint = 0.0;        // theme colours only, -1..1

    static Color automatic() { return {}; }
    static Color indexed(std::uint32_t index) { return {Kind::Indexed, index, 0.0}; }
    static Color rgb(std::uint32_t rrggbb) { return {Kind::Rgb, rrggbb & 0xFFFFFFu, 0.0}; }
    static Color theme(std::uint32_t slot, double tint = 0.0) { return {Kind::Theme, slot, tint}; }

    auto operator<=>(const Color&) const = default;
};

// The colour a reader would show, as 0xRRGGBB (automatic is black).
std::uint32_t resolveRgb(const Color& color);
// The nearest entry of the standard palette (8..63) for an .xls file.
std::uint16_t nearestPaletteIndex(const Color& color);

struct Font {
    std::string name = "宋体";
    double size = 11.0;  // points
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    std::uint8_t underline = 0;  // 0 none, 1 single, 2 double, 0x21/0x22 accounting
    std::uint8_t script = 0;     // 0 normal, 1 superscript, 2 subscript
    std::uint8_t family = 0;
    std::uint8_t charset = 134;  // GB2312 unless a file says otherwise
    Color color;
    // .xls keeps a second, older bold bit beside the weight; some readers look
    // only there. Set when a file's bit disagrees with its weight, so that a
    // template written back says the same to every reader.
    std::optional<bool> xlsBoldBit;

    auto operator<=>(const Font&) const = default;
};

inline Font makeFont(std::string name, double size) {
    Font f;
    f.name = std::move(name);
    f.size = size;
    return f;
}

enum class HAlign : std::uint8_t { General, Left, Center, Right, Fill, Justify, CenterAcross, Distributed };
enum class VAlign : std::uint8_t { Top, Center, Bottom, Justify, Distributed };

enum class BorderStyle : std::uint8_t {
    None,
    Thin,
    Medium,
    Dashed,
    Dotted,
    Thick,
    Double,
    Hair,
    MediumDashed,
    DashDot,
    MediumDashDot,
    DashDotDot,
    MediumDashDotDot,
    SlantDashDot
};

struct BorderLine {
    BorderStyle style = BorderStyle::None;
    Color color;
    auto operator<=>(const BorderLine&) const = default;
};

enum class BorderSide : std::uint8_t { Left, Right, Top, Bottom };

// Fill patterns in the order both file formats number them (0 none, 1 solid).
struct Fill {
    std::uint8_t pattern = 0;
    Color foreground;
    Color background;
    auto operator<=>(const Fill&) const = default;
};

struct CellFormat {
    Font font;
    HAlign halign = HAlign::General;
    VAlign valign = VAlign::Bottom;
    bool wrap = false;
    bool shrinkToFit = false;
    std::uint8_t rotation = 0;  // 0..180, 255 stacked
    std::uint8_t indent = 0;
    std::array<BorderLine, 4> borders{};  // indexed by BorderSide
    Fill fill;
    std::string numberFormat = "General";
    bool locked = true;
    bool formulaHidden = false;

    BorderLine& border(BorderSide side) { return borders[static_cast<int>(side)]; }
    const BorderLine& border(BorderSide side) const { return borders[static_cast<int>(side)]; }
    // The same thin line on all four sides, as the timetables use.
    void setAllBorders(BorderStyle style, Color color = Color::indexed(8));

    auto operator<=>(const CellFormat&) const = default;
};

// The cell of a printed timetable: the font given, centred both ways,
// wrapped, with thin black borders on every side.
inline CellFormat makeBoxedFormat(std::string fontName = "宋体", double size = 10) {
    CellFormat f;
    f.font = makeFont(std::move(fontName), size);
    f.halign = HAlign::Center;
    f.valign = VAlign::Center;
    f.wrap = true;
    f.setAllBorders(BorderStyle::Thin);
    return f;
}

// Names as both readers and the command line print them ("center", "thin").
std::string_view halignName(HAlign a);
std::string_view valignName(VAlign a);
std::string_view borderStyleName(BorderStyle s);
std::string_view fillPatternName(std::uint8_t pattern);
// Inverse lookups; unknown names give the defaults.
HAlign halignFromName(std::string_view name);
VAlign valignFromName(std::string_view name);
BorderStyle borderStyleFromName(std::string_view name);
std::uint8_t fillPatternFromName(std::string_view name);

// The built-in number formats both file formats share by number (0..49).
std::string_view builtinNumberFormat(int id);
int builtinNumberFormatId(std::string_view code);  // -1 when not built in

}  // namespace kestrin::spreadsheet

// Record numbers and fixed values of the .xls (BIFF8) workbook stream,
// shared by its reader and writer.
#pragma once

#include <cstdint>

namespace kestrin::spreadsheet::xls {

// Each value is the 16-bit type that opens a record's four-byte header, ahead of the 16-bit body
// length; StreamWriter::record takes these, and template records carry their type in the same
// form.
enum RecordType : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kCalcCount = 0x000C,
    kCalcMode = 0x000D,
    kPrecision = 0x000E,
    kRefMode = 0x000F,
    kDelta = 0x0010,
    kIteration = 0x0011,
    kProtect = 0x0012,
    kPassword = 0x0013,
    kHeader = 0x0014,
    kFooter = 0x0015,
    kWindowProtect = 0x0019,
    kVerticalBreaks = 0x001A,
    kHorizontalBreaks = 0x001B,
    kSelection = 0x001D,
    kDateMode = 0x0022,
    kLeftMargin = 0x0026,
    kRightMargin = 0x0027,
    kTopMargin = 0x0028,
    kBottomMargin = 0x0029,
    kPrintHeaders = 0x002A,
    kPrintGridlines = 0x002B,
    kFilePass = 0x002F,
    kFont = 0x0031,
    kContinue = 0x003C,
    kWindow1 = 0x003D,
    kBackup = 0x0040,
    kPane = 0x0041,
    kCodePage = 0x0042,
    kPls = 0x004D,
    kDefColWidth = 0x0055,
    kWriteAccess = 0x005C,
    kSaveRecalc = 0x005F,
    kObjProtect = 0x0063,
    kColInfo = 0x007D,
    kGuts = 0x0080,
    kWsBool = 0x0081,
    kGridSet = 0x0082,
    kHCenter = 0x0083,
    kVCenter = 0x0084,
    kBoundSheet = 0x0085,
    kCountry = 0x008C,
    kHideObj = 0x008D,
    kPalette = 0x0092,
    kStandardWidth = 0x0099,
    kScl = 0x00A0,
    kSetup = 0x00A1,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kMms = 0x00C1,
    kRString = 0x00D6,
    kBookBool = 0x00DA,
    kScenProtect = 0x00DD,
    kXf = 0x00E0,
    kInterfaceHdr = 0x00E1,
    kInterfaceEnd = 0x00E2,
    kMergedCells = 0x00E5,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kExtSst = 0x00FF,
    kUsesElfs = 0x0160,
    kDsf = 0x0161,
    kRefreshAll = 0x01B7,
    kDimensions = 0x0200,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRow = 0x0208,
    kArray = 0x0221,
    kDefaultRowHeight = 0x0225,
    kTable = 0x0236,
    kWindow2 = 0x023E,
    kRk = 0x027E,
    kStyle = 0x0293,
    kFormat = 0x041E,
    kSharedFormula = 0x04BC,
    kBof = 0x0809,
    kHeaderFooter = 0x089C,
};

// Version word written first in every BOF body, for the globals and for each worksheet alike.
inline constexpr std::uint16_t kBiff8 = 0x0600;
// Substream types given to writeBof: the globals substream comes once, then one worksheet
// substream per sheet, each closed by an EOF record.
inline constexpr std::uint16_t kGlobalsType = 0x0005;
inline constexpr std::uint16_t kWorksheetType = 0x0010;
// Largest record body in bytes; the SST writer starts a CONTINUE record before passing it, and
// merged ranges go out at most 1026 per record (2 + 1026 × 8 = 8210 bytes).
inline constexpr std::size_t kMaxRecordData = 8224;
// Larger sheets make the writer throw; column runs from column 256, rows from 65536 and merges
// reaching past either limit are dropped instead.
inline constexpr int kRowLimit = 65536;
inline constexpr int kColumnLimit = 256;
inline constexpr std::uint16_t kFirstCellXf = 15;  // XFs 0..14 are styles
// Index written for automatic border and fill foreground colours, while kAutoBackground serves an
// automatic fill background.
inline constexpr std::uint16_t kAutoColor = 64;    // system foreground
inline constexpr std::uint16_t kAutoBackground = 65;
inline constexpr std::uint16_t kAutoFontColor = 0x7FFF;

// Sheet records about printing and protection: kept verbatim for a template.
inline bool isPageSetupRecord(std::uint16_t type) {
    // All listed types fall through to one return true, so adding a type takes only another case
    // label; any other type gives false.
    switch (type) {
        case kPrintHeaders:
        case kPrintGridlines:
        case kGridSet:
        case kGuts:
        case kWsBool:
        case kHorizontalBreaks:
        case kVerticalBreaks:
        case kHeader:
        case kFooter:
        case kHCenter:
        case kVCenter:
        case kLeftMargin:
        case kRightMargin:
        case kTopMargin:
        case kBottomMargin:
        case kPls:
        case kSetup:
        case kHeaderFooter:
        case kProtect:
        case kPassword:
        case kScenProtect:
        case kObjProtect:
        case kStandardWidth: return true;
        default: return false;
    }
}

// Sheet records about the window: kept verbatim too.
inline bool isViewRecord(std::uint16_t type) {
    // The writer emits a template's view records in stored order and rewrites only the selection
    // bits of WINDOW2.
    return type == kWindow2 || type == kScl || type == kPane || type == kSelection;
}

}  // namespace kestrin::spreadsheet::xls

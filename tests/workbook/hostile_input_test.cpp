// Damaged, truncated and crafted files fail to load with a reason; none
// crashes, hangs or makes the reader allocate what the file cannot hold.
#include <gtest/gtest.h>

#include <functional>

#include "biff_builder.h"
#include "compound_file_builder.h"
#include "workbook/text_codec.h"
#include "workbook/workbook_io.h"
#include "zip_builder.h"

namespace kestrin::spreadsheet {
namespace {

using testing::buildZip;
using testing::CompoundFileBuilder;
using testing::minimalPackage;
using namespace testing::biff;

// A small valid workbook made by our own encoder. The cases below cut it or flip its bytes.
Bytes validXls() {
    Workbook wb;
    Sheet& s = *wb.addSheet("课表");
    s.setText(0, 0, "初一(1)班");
    s.setNumber(1, 1, 3.5);
    s.merge({0, 0, 0, 2});
    s.setColumnWidth(1, 1, 20);
    return encodeWorkbook(wb, FileFormat::Xls);
}

// The same content as the xls version, minus the column width, encoded as a zip package.
Bytes validXlsx() {
    Workbook wb(FileFormat::Xlsx);
    Sheet& s = *wb.addSheet("课表");
    s.setText(0, 0, "初一(1)班");
    s.setNumber(1, 1, 3.5);
    s.merge({0, 0, 0, 2});
    return encodeWorkbook(wb, FileFormat::Xlsx);
}

// name labels failures and lets a test find one case by its prefix; make builds fresh bytes on
// every call.
struct HostileCase {
    const char* name;
    std::function<Bytes()> make;
    bool loads;  // some damage is harmless: the rest of the file still reads
};

// Leaves the globals or the sheet empty between its BOF and end records.
const auto noRecords = [](Bytes&) {};

// The list is rebuilt on each call, so every test builds its own bytes.
std::vector<HostileCase> hostileCases() {
    return {
        {"empty file", [] { return Bytes{}; }, false},
        {"not a workbook",
         [] {
             return Bytes{'h', 'e', 'l', 'l', 'o'};
         },
         false},
        {"compound file cut after its header",
         [] {
             // 600 bytes keep the 512-byte header and only the start of the allocation-table
             // sector.
             Bytes b = validXls();
             b.resize(600);
             return b;
         },
         false},
        {"compound file cut in half",
         [] {
             // Halving cuts through the directory or stream data, leaving a header whose counts
             // point past the end.
             Bytes b = validXls();
             b.resize(b.size() / 2);
             return b;
         },
         false},
        {"cyclic sector chain",
         [] {
             // The stream is padded to 4096 bytes, so it spans sectors 2 to 9 chained 2→3→4→….
             // Setting sector 5's entry to 3 turns 3→4→5 into a loop that never reaches an
             // end-of-chain mark.
             CompoundFileBuilder f(biffStream(noRecords, noRecords));
             f.fat[5] = 3;
             return f.build();
         },
         false},
        {"sector chain pointing outside the file",
         [] {
             // The built file has 3 + 8 = 11 sectors, so sector 100000 lies far outside it.
             CompoundFileBuilder f(biffStream(noRecords, noRecords));
             f.fat[4] = 100000;
             return f.build();
         },
         false},
        {"stream claiming two gigabytes",
         [] {
             // The directory entry declares this size, while only 4096 bytes of stream data exist.
             CompoundFileBuilder f(biffStream(noRecords, noRecords));
             f.declaredSize = 0x7FFFFFF0;
             return f.build();
         },
         false},
        {"allocation table larger than the file",
         [] {
             // The allocation-table count is a 32-bit little-endian field at offset 44 holding 1.
             // Its third byte is 46, so the count becomes 0x00FF0001 = 16,711,681.
             Bytes b = CompoundFileBuilder(biffStream(noRecords, noRecords)).build();
             b[46] = 0xFF;  // sector count of the table: 16 million
             return b;
         },
         false},
        {"sector size of a gigabyte",
         [] {
             // The header's 16-bit field at 30 is the sector size as a power of two (9 for 512
             // bytes), so 30 asks for 2^30-byte sectors.
             Bytes b = CompoundFileBuilder(biffStream(noRecords, noRecords)).build();
             b[30] = 30;
             return b;
         },
         false},
        {"record longer than the stream",
         [] {
             // Nothing follows this record header except the builder's zero padding up to 4096
             // bytes, so the 0x2000-byte length still runs past the stream's end.
             Bytes s;
             record(s, 0x0809, bof(0x0600, 0x0005));
             s.insert(s.end(), {0x31, 0x00, 0x00, 0x20});  // a font of 8192 bytes that is not there
             return inCompoundFile(s);
         },
         false},
        {"workbook of an older version",
         [] {
             Bytes s;
             // Version 0x0500 replaces the 0x0600 that every other case here uses.
             record(s, 0x0809, bof(0x0500, 0x0005));
             return inCompoundFile(s);
         },
         false},
        {"encrypted workbook",
         [] { return inCompoundFile(biffStream([](Bytes& g) { record(g, 0x002F, Bytes(6, 1)); }, noRecords)); }, false},
        {"globals without an end",
         [] {
             // Only the BOF is written, with no 0x000A end record; the rest of the stream is zero
             // padding.
             Bytes s;
             record(s, 0x0809, bof(0x0600, 0x0005));
             return inCompoundFile(s);
         },
         false},
        {"sheet position beyond the stream",
         [] { return inCompoundFile(biffStream(noRecords, noRecords, 0x00FFFFFF)); }, false},
        {"two sheets at one position", [] { return inCompoundFile(biffStream(noRecords, noRecords, std::nullopt, 2)); },
         false},
        {"string table claiming four billion strings of 60000 characters",
         [] {
             // Both 32-bit counts are 0xFFFFFFFF, and the first string claims 60000 characters,
             // yet only two bytes follow. The reader must not size anything by these counts.
             return inCompoundFile(biffStream(
                 [](Bytes& g) {
                     record(g, 0x00FC, cat({le32(0xFFFFFFFF), le32(0xFFFFFFFF), le16(60000), {1, 'x'}}));
                 },
                 noRecords));
         },
         false},
        {"string table count far above its strings (the strings there still read)",
         [] {
             // Here only the second count is huge, and one complete one-character string "x" is
             // present.
             return inCompoundFile(biffStream(
                 [](Bytes& g) {
                     record(g, 0x00FC, cat({le32(9), le32(0xFFFFFFFF), le16(1), {0, 'x'}}));
                 },
                 [](Bytes& s) {
                     // The cell's last field, string index 0, names the one string that really
                     // exists, so the file loads.
                     record(s, 0x00FD, cat({le16(0), le16(0), le16(15), le32(0)}));
                 }));
         },
         true},
        {"merged blocks claiming more entries than the record holds",
         [] {
             // The count field says 5000 while only 8 bytes follow it.
             return inCompoundFile(biffStream(noRecords, [](Bytes& s) {
                 record(s, 0x00E5, cat({le16(5000), Bytes(8, 0)}));
             }));
         },
         false},
        {"cells referring to missing strings and formats",
         [] {
             // Format indexes 4000 and 9999 and string index 123456 lie beyond anything the file
             // defines, yet the file is expected to load.
             return inCompoundFile(biffStream(noRecords, [](Bytes& s) {
                 record(s, 0x00FD, cat({le16(0), le16(0), le16(4000), le32(123456)}));
                 record(s, 0x0203, cat({le16(1), le16(1), le16(9999), Bytes(8, 0)}));
             }));
         },
         true},
        {"cell past the format's 256 columns",
         [] {
             // Column 300 is above the 255 that a 256-column sheet allows.
             return inCompoundFile(biffStream(noRecords, [](Bytes& s) {
                 record(s, 0x0203, cat({le16(0), le16(300), le16(15), Bytes(8, 0)}));
             }));
         },
         false},
        {"zip without a workbook part",
         [] {
             // A valid zip whose only entry is a text file.
             return buildZip({{"a.txt", "hello", {}}});
         },
         false},
        {"zip cut in half",
         [] {
             Bytes b = validXlsx();
             b.resize(b.size() / 2);
             return b;
         },
         false},
        {"sheet part that is not XML",
         [] {
             // Entry 4 of the minimal package is the sheet part, as the other zip cases here also
             // edit it.
             auto p = minimalPackage("");
             p[4].data = "<worksheet><sheetData><row";
             return buildZip(p);
         },
         false},
        {"part claiming four gigabytes",
         [] {
             auto p = minimalPackage("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
             // The zip states a size near 4 GiB for a part whose data is one short row.
             p[4].claimedSize = 0xFFFFFF00u;
             return buildZip(p);
         },
         false},
        {"thousands of cells in reverse order",
         [] {
             std::string row = "<row r=\"1\">";
             // Writes 9000 cells in row 1, from column 9000 down to column 1.
             for (int c = 9000; c > 0; --c) row += "<c r=\"" + cellName(0, c) + "\"><v>1</v></c>";
             return buildZip(minimalPackage(row + "</row>"));
         },
         false},
        {"elements nested a hundred thousand deep (the rest still reads)",
         [] {
             // 100000 nested empty elements, placed both inside a cell and in a sheetViews
             // element.
             std::string deep;
             for (int i = 0; i < 100000; ++i) deep += "<a>";
             for (int i = 0; i < 100000; ++i) deep += "</a>";
             auto p = minimalPackage("<row r=\"1\"><c r=\"A1\"><v>1</v>" + deep + "</c></row>");
             // sheetViews is inserted just before sheetData, which is where it sits in a
             // worksheet.
             p[4].data.insert(p[4].data.find("<sheetData>"), "<sheetViews>" + deep + "</sheetViews>");
             return buildZip(p);
         },
         true},
        {"cells outside any sheet and bad references are passed over",
         [] {
             // One row is far beyond any sheet, ZZZZ2 is not a valid reference, and D2 follows it
             // out of order. B2 names shared string 77 though the table holds one string, and C2's
             // value is not numeric.
             return buildZip(
                 minimalPackage("<row r=\"99999999\"><c r=\"A99999999\"><v>1</v></c></row>"
                                "<row r=\"2\"><c r=\"ZZZZ2\"><v>1</v></c><c r=\"D2\"><v>4</v></c>"
                                "<c r=\"B2\" t=\"s\"><v>77</v></c>"
                                "<c r=\"C2\"><v>not a number</v></c></row>",
                                "<si><t>一</t></si>"));
         },
         true},
    };
}

// stderr is captured across all cases. It must stay empty, so messages from the container code
// reach the caller only through the returned reason.
TEST(HostileInput, EachCaseFailsWithAReasonOrReadsWhatIsThere) {
    ::testing::internal::CaptureStderr();
    for (const auto& c : hostileCases()) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.make();
        const LoadResult result = readWorkbook(bytes);
        EXPECT_EQ(static_cast<bool>(result), c.loads) << result.error;
        if (!result) {
            // rfind with position 0 only matches at the start, so this checks that the error
            // begins with the reader's prefix.
            EXPECT_EQ(result.error.rfind("无法读取工作簿：", 0), 0u) << result.error;
        }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the container library's messages belong in the reason";
}

// Looks up the harmless case by its name prefix and checks what survives of it.
TEST(HostileInput, HarmlessDamageKeepsTheReadableRest) {
    const auto cases = hostileCases();
    const auto it = std::find_if(cases.begin(), cases.end(), [](const auto& c) {
        return std::string(c.name).starts_with("cells outside any sheet");
    });
    const LoadResult result = readWorkbook(it->make());
    ASSERT_TRUE(result);
    const Sheet& s = *result.workbook->sheet(0);
    // Two rows means the row numbered 99999999 was dropped rather than extending the sheet.
    EXPECT_EQ(s.rowCount(), 2);
    EXPECT_EQ(s.number(1, 3), 4) << "a cell out of order is still read";
    EXPECT_EQ(s.kind(1, 1), CellKind::Text);
    // B2 stays a text cell, but its out-of-range string index reads as empty text.
    EXPECT_EQ(s.text(1, 1), "") << "a string index beyond the table reads as empty";
}

// Every single damaged byte of a small file: whatever happens, it is a
// workbook or a reason (the sanitizer build checks there is nothing worse).
TEST(HostileInput, EveryCorruptedByteOfASmallFileIsSurvived) {
    ::testing::internal::CaptureStderr();
    // Runs the same damage sweep over the xls file and the xlsx file.
    for (const Bytes& original : {validXls(), validXlsx()}) {
        int failed = 0;
        // XORs every third byte with 0xA5, one byte per attempt, always starting from the
        // undamaged file.
        for (std::size_t i = 0; i < original.size(); i += 3) {
            Bytes damaged = original;
            damaged[i] ^= 0xA5;
            const LoadResult result = readWorkbook(damaged);
            if (!result) {
                ++failed;
                EXPECT_FALSE(result.error.empty()) << "byte " << i;
            }
        }
        // At least one flip must fail, which shows the sweep reaches damage that the reader
        // detects.
        EXPECT_GT(failed, 0);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the container library's messages belong in the reason";
}

// Character references and bytes that name no character: what the reader
// hands on is valid UTF-8 (U+FFFD in their place), the rest of the text kept.
TEST(HostileInput, TextsThatAreNotCharactersBecomeReplacementCharacters) {
    // The UTF-8 encoding of U+FFFD.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string sheetName;  // as written in the workbook part
        std::string cellText;   // as written in the shared string
    };
    const std::vector<Case> cases = {
        {"a lone surrogate", "S", "&#xD800;高一"},
        {"a number beyond Unicode", "S", "&#x110000;高一"},
        {"a number beyond 32 bits", "S", "&#xFFFFFFFF;高一"},
        {"a stray byte", "S", "\x80高一"},
        {"a cut character", "S", "\xE9\xAB高一"},
        {"an escaped lone surrogate", "S", "_xDC00_高一"},
        {"a sheet name of a stray byte", "\x80S", "高一"},
        {"a sheet name with a lone surrogate", "&#xDFFF;S", "高一"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same text goes in as shared string 0 (A1) and as an inline string (B1), so both
        // paths are checked.
        auto package = minimalPackage(
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
            "<c r=\"B1\" t=\"inlineStr\"><is><t>" +
                c.cellText + "</t></is></c></row>",
            "<si><t>" + c.cellText + "</t></si>");
        // Entry 2 holds the workbook part. Eight characters is the length of name="S", which is
        // replaced by the case's sheet name.
        const auto at = package[2].data.find("name=\"S\"");
        package[2].data.replace(at, 8, "name=\"" + c.sheetName + "\"");
        const LoadResult result = readWorkbook(buildZip(package));
        ASSERT_TRUE(result) << result.error;
        const Sheet& s = *result.workbook->sheet(0);
        // A round trip through UTF-16 must give back the same string; this holds only if the text
        // is valid UTF-8.
        for (const std::string& text : {s.name(), s.text(0, 0), s.text(0, 1)}) {
            EXPECT_EQ(toUtf8(toUtf16(text)), text) << "not valid UTF-8";
        }
        // One U+FFFD or one per byte in place of what is not a character.
        auto replaced = [&](std::string text, const std::string& rest) {
            if (!text.starts_with(fffd)) return false;
            while (text.starts_with(fffd)) text.erase(0, fffd.size());
            return text == rest;
        };
        // The cases whose cell text is clean are the ones that damage the sheet name.
        if (c.cellText == "高一") {
            EXPECT_TRUE(replaced(s.name(), "S")) << s.name();
        } else {
            EXPECT_EQ(s.name(), "S");
            EXPECT_TRUE(replaced(s.text(0, 0), "高一")) << s.text(0, 0);
            EXPECT_TRUE(replaced(s.text(0, 1), "高一")) << s.text(0, 1);
        }
    }
}

TEST(HostileInput, MissingFileGivesAReason) {
    // A path that does not exist must give a reason with the same prefix as unreadable content.
    const LoadResult result = loadWorkbook("/nonexistent/课表.xls");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error.rfind("无法读取工作簿：", 0), 0u);
}

}  // namespace
}  // namespace kestrin::spreadsheet

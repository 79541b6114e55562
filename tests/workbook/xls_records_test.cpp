// Records other .xls writers put where ours never do.
#include <gtest/gtest.h>

#include "biff_builder.h"
#include "workbook/workbook_io.h"

namespace kestrin::spreadsheet {
namespace {

using namespace testing::biff;

// An empty record writer, passed for the stream part these tests leave without records.
const auto noRecords = [](Bytes&) {};

// The row, the column and format index 15, each written as a little-endian 16-bit value.
Bytes cellHead(int row, int column) { return cat({le16(row), le16(column), le16(15)}); }

// The nested BOF opens a substream whose records, up to its end record, are skipped. The number at
// (5,5) is therefore ignored, while the merge record after it still applies to the sheet: one
// range, rows 0–1, columns 0–2.
TEST(XlsRecords, ChartEmbeddedInASheetDoesNotEndTheSheet) {
    const Bytes file = inCompoundFile(biffStream(noRecords, [](Bytes& s) {
        record(s, 0x0203, cat({cellHead(0, 0), {0, 0, 0, 0, 0, 0, 0x45, 0x40}}));  // 42
        record(s, 0x0809, bof(0x0600, 0x0020));                                    // a chart's own substream
        record(s, 0x0203, cat({cellHead(5, 5), Bytes(8, 0)}));
        record(s, 0x000A, {});
        record(s, 0x00E5, cat({le16(1), le16(0), le16(1), le16(0), le16(2)}));
    }));
    const LoadResult loaded = readWorkbook(file);
    ASSERT_TRUE(loaded) << loaded.error;
    const Sheet& s = *loaded.workbook->sheet(0);
    EXPECT_DOUBLE_EQ(s.number(0, 0), 42);
    EXPECT_EQ(s.kind(5, 5), CellKind::Empty) << "the chart's records are not the sheet's cells";
    EXPECT_EQ(s.mergeAt(1, 2), (CellRange{0, 1, 0, 2})) << "records after the chart still belong to the sheet";
}

TEST(XlsRecords, FormulaTextResultsAndOtherCellKinds) {
    const Bytes file = inCompoundFile(biffStream(noRecords, [](Bytes& s) {
        // A formula whose text result follows after its shared formula.
        record(s, 0x0006, cat({cellHead(0, 0), {0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, Bytes(8, 0)}));
        // The shared-formula record sits between the formula and its string, so the reader must
        // carry the pending text result past it.
        record(s, 0x04BC, Bytes(10, 0));
        // The string is 2 characters long, and flag 1 marks 16-bit characters.
        record(s, 0x0207, cat({le16(2), {1}, {0xED, 0x8B, 0x87, 0x65}}));                       // 语文 in UTF-16
        record(s, 0x0006, cat({cellHead(0, 1), {1, 0, 1, 0, 0, 0, 0xFF, 0xFF}, Bytes(8, 0)}));  // TRUE
        record(s, 0x0205, cat({cellHead(0, 2), {0x07, 1}}));                                    // #DIV/0!
        // Bit 1 says the upper 30 bits are an integer, and bit 0 says to divide it by 100, so 350
        // becomes 3.5.
        record(s, 0x027E, cat({cellHead(0, 3), le32((350u << 2) | 0x03)}));                     // RK 3.5
        // Row 1, first column 0, then two format-and-value pairs, then last column 1. Flag 2 marks
        // an integer with no division, so (1,0) is 7 and (1,1) is 9.
        record(s, 0x00BD, cat({le16(1), le16(0), le16(15), le32(7u << 2 | 2), le16(15), le32(9u << 2 | 2), le16(1)}));
        // The text is 3 characters long, and flag 0 marks one byte per character.
        record(s, 0x0204, cat({cellHead(2, 0), le16(3), {0}, {'a', 'b', 'c'}}));  // an inline text
    }));
    const LoadResult loaded = readWorkbook(file);
    ASSERT_TRUE(loaded) << loaded.error;
    const Sheet& s = *loaded.workbook->sheet(0);
    EXPECT_EQ(s.text(0, 0), "语文");
    EXPECT_DOUBLE_EQ(s.number(0, 1), 1);
    EXPECT_EQ(s.text(0, 2), "#DIV/0!");
    EXPECT_DOUBLE_EQ(s.number(0, 3), 3.5);
    EXPECT_DOUBLE_EQ(s.number(1, 0), 7);
    EXPECT_DOUBLE_EQ(s.number(1, 1), 9);
    EXPECT_EQ(s.text(2, 0), "abc");
}

}  // namespace
}  // namespace kestrin::spreadsheet

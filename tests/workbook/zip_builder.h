// Builds stored (uncompressed) zip packages by hand, so that tests can give
// an .xlsx reader any part text and any claimed part size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrin::spreadsheet::testing {

// One part of the package. When claimedSize is set, both headers state that size while the real
// data bytes are still written, so a reader can be handed a size that does not match the data.
struct ZipEntry {
    std::string name;
    std::string data;
    std::optional<std::uint32_t> claimedSize;  // what the directory says instead of the real size
};

// Bitwise CRC-32 using the reflected polynomial. The term 0u − (crc & 1) is all ones when the low
// bit is set and zero otherwise, so the polynomial is XORed in only for a set bit, without a
// branch. It is always computed over the real data.
inline std::uint32_t crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Each entry is written as a local header followed by its name and data. Meanwhile a
// central-directory entry carrying that header's offset is accumulated. The directory and the end
// record follow the last entry's data.
inline std::vector<std::uint8_t> buildZip(const std::vector<ZipEntry>& entries) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> directory;
    // Little-endian writers. put32 emits the low half first.
    auto put16 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        v.push_back(x & 0xFF);
        v.push_back((x >> 8) & 0xFF);
    };
    auto put32 = [&](std::vector<std::uint8_t>& v, std::uint32_t x) {
        put16(v, x & 0xFFFF);
        put16(v, x >> 16);
    };
    for (const auto& e : entries) {
        // The offset is taken before the local header is written, because the directory entry must
        // point at that header's start.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = crc32(e.data);
        // The claimed size, if any, fills both size fields in both headers. The appended data
        // stays the real bytes.
        const std::uint32_t size = e.claimedSize.value_or(static_cast<std::uint32_t>(e.data.size()));
        // The local header holds: signature, version needed 20, flags 0, method 0 (stored), time
        // 0, then date 0x21.
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, 0);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        // The compressed and uncompressed sizes are equal because nothing is compressed.
        put32(out, size);
        put32(out, size);
        put16(out, static_cast<std::uint32_t>(e.name.size()));
        // No extra field.
        put16(out, 0);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.data.begin(), e.data.end());
        // The central-directory entry repeats the local header's fields after version-made-by 20.
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0x21);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        put16(directory, static_cast<std::uint32_t>(e.name.size()));
        // The extra and comment lengths, disk number, internal attributes and external attributes
        // are all zero.
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory.insert(directory.end(), e.name.begin(), e.name.end());
    }
    // The directory starts right after the last entry's data. The end record's offset field uses
    // this value.
    const std::uint32_t start = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    // The end-of-central-directory record holds: disk numbers 0, entry counts for this disk and in
    // total, directory size and start, and a zero comment length.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, start);
    put16(out, 0);
    return out;
}

// The smallest package with one sheet whose <sheetData> content is given.
inline std::vector<ZipEntry> minimalPackage(const std::string& sheetData, const std::string& strings = "") {
    // workbook.xml names one sheet through rId1. Its relationships point rId1 at the worksheet and
    // rId2 at sharedStrings.xml, which is always written, as an empty <sst> when no strings are
    // given.
    const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::vector<ZipEntry> entries = {
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>", {}},
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>",
         {}},
        {"xl/workbook.xml",
         "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel +
             "\"><sheets>"
             "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
         {}},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rel +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" +
             rel +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
             "</Relationships>",
         {}},
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"" + ns + "\"><sheetData>" + sheetData + "</sheetData></worksheet>",
         {}},
        {"xl/sharedStrings.xml", "<sst xmlns=\"" + ns + "\">" + strings + "</sst>", {}},
    };
    // The list is returned unbuilt, so a test can alter an entry, such as its claimedSize, before
    // calling buildZip.
    return entries;
}

}  // namespace kestrin::spreadsheet::testing

// Builds .xls workbook streams record by record for tests of the reader.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "compound_file_builder.h"

namespace kestrin::spreadsheet::testing::biff {

using Bytes = std::vector<std::uint8_t>;

// Writes the four-byte record header (type, then body length, each low byte first) and then the
// body. For example, type 0x0809 with a 16-byte body starts with 09 08 10 00.
inline void record(Bytes& out, std::uint16_t type, const Bytes& body) {
    out.push_back(type & 0xFF);
    out.push_back(type >> 8);
    out.push_back(body.size() & 0xFF);
    out.push_back((body.size() >> 8) & 0xFF);
    out.insert(out.end(), body.begin(), body.end());
}

// Keeps only the low 16 bits of v, low byte first; le32 below does the same with all four bytes.
inline Bytes le16(std::uint32_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }
inline Bytes le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}
// Joins the parts in the order given; an empty list gives an empty buffer.
inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The body is version, then type, then 12 zero bytes, so it is always 16 bytes long.
inline Bytes bof(std::uint16_t version, std::uint16_t type) { return cat({le16(version), le16(type), Bytes(12, 0)}); }

// A workbook stream: globals with the given extra records and one sheet
// whose records are given; `sheetOffset` replaces the sheet's real position.
inline Bytes biffStream(const std::function<void(Bytes&)>& globals, const std::function<void(Bytes&)>& sheet,
                        std::optional<std::uint32_t> sheetOffset = std::nullopt, int boundSheets = 1) {
    // The globals open with a BOF of type 0x0005 and the sheet with one of type 0x0010; both use
    // version 0x0600.
    Bytes head;
    record(head, 0x0809, bof(0x0600, 0x0005));
    globals(head);
    std::vector<std::size_t> patches;
    for (int i = 0; i < boundSheets; ++i) {
        // The record header takes 4 bytes, so head.size() + 4 is where this record's 32-bit
        // position field starts. It is written as zero now and filled in once the sheet's real
        // position is known.
        patches.push_back(head.size() + 4);
        // Each bound sheet gets a one-letter name counted up from 'S', so two sheets are named S
        // and T.
        record(head, 0x0085, cat({le32(0), {0, 0, 1, 0, static_cast<std::uint8_t>('S' + i)}}));
    }
    record(head, 0x000A, {});
    // This is the sheet BOF's offset, just past the globals' end record. Every bound sheet is
    // given this same offset unless sheetOffset is set, so boundSheets = 2 points two sheets at
    // one position.
    const auto at = static_cast<std::uint32_t>(head.size());
    for (auto p : patches) {
        const Bytes pos = le32(sheetOffset.value_or(at));
        std::copy(pos.begin(), pos.end(), head.begin() + static_cast<long>(p));
    }
    record(head, 0x0809, bof(0x0600, 0x0010));
    sheet(head);
    record(head, 0x000A, {});
    return head;
}

// Places the stream as the "Workbook" stream of a minimal compound file.
inline Bytes inCompoundFile(const Bytes& stream) { return CompoundFileBuilder(stream).build(); }

}  // namespace kestrin::spreadsheet::testing::biff

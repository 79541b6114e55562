// Builds small compound files byte by byte, so that tests can damage the
// parts a writer library would always get right: sector chains, sizes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kestrin::spreadsheet::testing {

inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
inline constexpr std::uint32_t kFree = 0xFFFFFFFF;

// Layout: header, sector 0 the allocation table, sector 1 the directory,
// sectors 2.. the "Workbook" stream. `fat` may be edited before build().
struct CompoundFileBuilder {
    std::vector<std::uint8_t> stream;
    std::uint64_t declaredSize = 0;  // 0: the stream's real size
    std::vector<std::uint32_t> fat;

    explicit CompoundFileBuilder(std::vector<std::uint8_t> data) : stream(std::move(data)) {
        stream.resize(std::max<std::size_t>(stream.size(), 4096));  // keep it out of the mini stream
        const std::size_t sectors = (stream.size() + 511) / 512;
        fat.assign(128, kFree);
        fat[0] = kFatSector;
        fat[1] = kEndOfChain;
        for (std::size_t i = 0; i < sectors; ++i)
            fat[2 + i] = i + 1 < sectors ? static_cast<std::uint32_t>(3 + i) : kEndOfChain;
    }

    std::vector<std::uint8_t> build() const {
        const std::size_t sectors = (stream.size() + 511) / 512;
        std::vector<std::uint8_t> out(512 * (3 + sectors), 0);
        auto put16 = [&](std::size_t at, std::uint16_t v) {
            out[at] = v & 0xFF;
            out[at + 1] = v >> 8;
        };
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF;
        };
        const std::uint8_t magic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        std::memcpy(out.data(), magic, 8);
        put16(24, 0x3E);
        put16(26, 3);
        put16(28, 0xFFFE);
        put16(30, 9);
        put16(32, 6);
        put32(44, 1);  // one allocation-table sector
        put32(48, 1);  // directory starts at sector 1
        put32(56, 4096);
        put32(60, kEndOfChain);  // no mini table
        put32(68, kEndOfChain);  // no extra table sectors
        put32(76, 0);
        for (int i = 1; i < 109; ++i) put32(76 + 4 * i, kFree);
        for (std::size_t i = 0; i < fat.size(); ++i) put32(512 + 4 * i, fat[i]);
        auto entry = [&](int index, const std::u16string& name, std::uint8_t type, std::uint32_t child,
                         std::uint32_t start, std::uint64_t size) {
            const std::size_t at = 1024 + 128 * static_cast<std::size_t>(index);
            for (std::size_t i = 0; i < name.size(); ++i) put16(at + 2 * i, name[i]);
            put16(at + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
            out[at + 66] = type;
            out[at + 67] = 1;
            put32(at + 68, kFree);
            put32(at + 72, kFree);
            put32(at + 76, child);
            put32(at + 116, start);
            put32(at + 120, static_cast<std::uint32_t>(size));
        };
        entry(0, u"Root Entry", 5, 1, kEndOfChain, 0);
        entry(1, u"Workbook", 2, kFree, 2, declaredSize ? declaredSize : stream.size());
        for (int i = 2; i < 4; ++i) {
            const std::size_t at = 1024 + 128 * static_cast<std::size_t>(i);
            put32(at + 68, kFree);
            put32(at + 72, kFree);
            put32(at + 76, kFree);
        }
        std::memcpy(out.data() + 1536, stream.data(), stream.size());
        return out;
    }
};

}  // namespace kestrin::spreadsheet::testing

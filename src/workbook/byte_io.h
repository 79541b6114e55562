// Little-endian reading with every access checked against the bytes that
// remain, and the matching writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "workbook/workbook_error.h"

namespace kestrin::spreadsheet {

// Reads values from a fixed byte span; every read first checks that enough bytes remain, so a
// short record throws instead of reading past the end.
class LittleEndianReader {
public:
    explicit LittleEndianReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }
    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

    // Throws WorkbookError without moving the position when fewer than n bytes remain, so a failed
    // read leaves the reader where it was.
    void need(std::size_t n) const {
        if (n > remaining()) throw WorkbookError("记录在数据结束前被截断");
    }
    std::uint8_t u8() {
        need(1);
        return bytes_[pos_++];
    }
    std::uint16_t u16() {
        need(2);
        // The first byte is the low one: 0x34 then 0x12 gives 0x1234.
        const auto v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t u32() {
        // The low half is read in its own statement; inside one expression the order of the two
        // u16 calls would not be fixed.
        const std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    double f64() {
        need(8);
        std::uint64_t bits = 0;
        // Bytes are taken from last to first, so the byte at pos_ ends up lowest in the bit
        // pattern, which is then copied into the double as it stands.
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
        pos_ += 8;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    void skip(std::size_t n) {
        need(n);
        pos_ += n;
    }
    // The returned span points into the reader's bytes and is only valid while those bytes are
    // alive.
    std::span<const std::uint8_t> take(std::size_t n) {
        need(n);
        auto s = bytes_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Builds a little-endian byte buffer that grows with every call; f64 and u32 write bytes in the
// order the reader reads them back.
class LittleEndianWriter {
public:
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof v);
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    void zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
    std::size_t size() const { return out_.size(); }
    // A mutable reference to the buffer itself, so the caller can change or move the bytes written
    // so far.
    std::vector<std::uint8_t>& data() { return out_; }
    // Overwrites four bytes already written, for example a length left as zeros until its record
    // is complete; at + 4 must not pass size().
    void patchU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }

private:
    std::vector<std::uint8_t> out_;
};

}  // namespace kestrin::spreadsheet

/*
 * Accesses the fixed-record legacy files. LegacyFile owns a whole file's bytes, and the
 * LegacyRecord views it hands out point into those bytes, so a record must not outlive its file.
 * Reads decode GBK fields through the TextCodec. LegacyRecordWriter builds records in memory,
 * zero-filled, and its field() bounds check makes out-of-record writes do nothing.
 */
#include "persist/legacy_records.h"

#include "persist/atomic_file.h"

#include <cstring>
#include <system_error>

namespace kestrin {

namespace {
std::uint32_t le32(std::string_view b, std::size_t offset) {
    // Written as two tests so that offset + 4 is never computed. Both a read reaching past the end
    // and an offset past the end give 0.
    if (offset > b.size() || b.size() - offset < 4) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + offset);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Bytes of GBK text that end on a character boundary, at most `limit`.
std::size_t gbkPrefix(std::string_view gbk, std::size_t limit) {
    std::size_t i = 0;
    while (i < gbk.size()) {
        const auto ch = static_cast<unsigned char>(gbk[i]);
        std::size_t len = 1;
        // A lead byte in 0x81..0xFE starts a multi-byte character. A second byte in '0'..'9' marks
        // the four-byte form; any other second byte means two bytes.
        if (ch >= 0x81 && ch <= 0xFE && i + 1 < gbk.size()) {
            const auto second = static_cast<unsigned char>(gbk[i + 1]);
            len = (second >= 0x30 && second <= 0x39) ? 4 : 2;  // GB18030 four-byte form
        }
        // For example, with limit 35 and a four-byte character starting at 33, the cut falls at 33
        // so no character is split.
        if (i + len > limit) break;
        i += len;
    }
    return i;
}
}  // namespace

std::string LegacyRecord::text(std::size_t offset, std::size_t size) const {
    // Field starting at or past the record's end reads as empty text. substr also shortens a field
    // that runs past the end.
    if (offset >= bytes_.size()) return {};
    std::string_view field = bytes_.substr(offset, size);
    if (const auto zero = field.find('\0'); zero != std::string_view::npos) field = field.substr(0, zero);
    return codec_.fromGbk(field);
}

std::int32_t LegacyRecord::integer(std::size_t offset) const { return static_cast<std::int32_t>(le32(bytes_, offset)); }

float LegacyRecord::real(std::size_t offset) const {
    const std::uint32_t bits = le32(bytes_, offset);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::optional<LegacyFile> LegacyFile::Open(const std::filesystem::path& file, std::size_t recordSize) {
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable path from throwing. A folder is not a
    // regular file.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    Expected<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return std::nullopt;
    return LegacyFile(std::move(bytes).value(), recordSize);
}

LegacyRecordWriter& LegacyRecordWriter::next() {
    // start_ marks the new record, and field() measures every offset from it.
    start_ = out_.size();
    out_.append(recordSize_, '\0');
    return *this;
}

char* LegacyRecordWriter::field(std::size_t offset, std::size_t size) {
    // Before the first next() the buffer is shorter than a record, so every field write is
    // silently ignored.
    if (out_.size() - start_ < recordSize_ || offset + size > recordSize_) return nullptr;
    return out_.data() + start_ + offset;
}

LegacyRecordWriter& LegacyRecordWriter::text(std::size_t offset, std::size_t size, std::string_view utf8) {
    char* p = field(offset, size);
    if (!p || size == 0) return *this;
    const std::string gbk = codec_.toGbk(utf8);
    // size - 1 leaves room for the terminating zero. For example, a 36-byte field holds at most 35
    // bytes of GBK.
    const std::size_t n = gbkPrefix(gbk, size - 1);
    std::memcpy(p, gbk.data(), n);
    // The rest of the field is zeroed, so the text ends at the first zero.
    std::memset(p + n, 0, size - n);
    return *this;
}

LegacyRecordWriter& LegacyRecordWriter::integer(std::size_t offset, std::int32_t v) {
    if (char* p = field(offset, 4)) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    return *this;
}

LegacyRecordWriter& LegacyRecordWriter::real(std::size_t offset, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // The float's bits are stored as an int, in the same little-endian order.
    return integer(offset, static_cast<std::int32_t>(bits));
}

std::optional<std::string> GbkFitting(TextCodec& codec, std::string_view utf8, std::size_t size) {
    std::string gbk = codec.toGbk(utf8);
    // size == 0 is tested first because size - 1 would wrap around. Unlike writer text(), a text
    // that does not fit is rejected rather than cut.
    if (size == 0 || gbk.size() > size - 1) return std::nullopt;
    return gbk;
}

}  // namespace kestrin

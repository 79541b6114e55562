/*
 * Writes and reads the project archive's binary values. ByteWriter appends to one string, and
 * ByteReader walks a borrowed byte view with a cursor, so the view's data must outlive the reader.
 * Both sides convert texts through the shared TextCodec. Every read checks the remaining bytes
 * first through need(), so a short file ends in CorruptFile instead of a read past the end.
 */
#include "persist/byte_stream.h"

#include <iconv.h>
#include <cstring>

namespace kestrin {

// Low byte first: 0x012C is stored as 0x2C, 0x01.
void ByteWriter::put16(std::uint16_t v) {
    out_.push_back(static_cast<char>(v & 0xFF));
    out_.push_back(static_cast<char>(v >> 8));
}

void ByteWriter::put32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void ByteWriter::writeInt(std::int32_t v) { put32(static_cast<std::uint32_t>(v)); }

// The float's raw bits are written as an unsigned int, so readFloat gets back the identical bit
// pattern.
void ByteWriter::writeFloat(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put32(bits);
}

void ByteWriter::writeText(std::string_view utf8) {
    const std::string gbk = codec_.toGbk(utf8);
    const std::size_t n = gbk.size();
    // A 300-byte text gets 0xFF, 0x2C, 0x01. The middle bound stops below 0xFFFE, so the reader's
    // UTF-16 marker never appears as a 16-bit length.
    if (n < 0xFF) {
        out_.push_back(static_cast<char>(n));
    } else if (n < 0xFFFE) {
        out_.push_back(static_cast<char>(0xFF));
        put16(static_cast<std::uint16_t>(n));
    } else {
        out_.push_back(static_cast<char>(0xFF));
        put16(0xFFFF);
        put32(static_cast<std::uint32_t>(n));
    }
    out_ += gbk;
}

std::string_view ByteReader::readBytes(std::size_t n) {
    need(n);
    const std::string_view part = data_.substr(pos_, n);
    pos_ += n;
    return part;
}

void ByteReader::need(std::size_t n) {
    // The message names context_, so it says what was being read when the data ran out.
    if (n > remaining()) throw CorruptFile("文件不完整或已损坏：读取" + context_ + "时文件已经结束");
}

std::uint8_t ByteReader::get8() {
    need(1);
    return static_cast<std::uint8_t>(data_[pos_++]);
}

std::uint16_t ByteReader::get16() {
    need(2);
    const auto b0 = static_cast<std::uint8_t>(data_[pos_]);
    const auto b1 = static_cast<std::uint8_t>(data_[pos_ + 1]);
    pos_ += 2;
    return static_cast<std::uint16_t>(b0 | (b1 << 8));
}

std::uint32_t ByteReader::get32() {
    need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return v;
}

std::int32_t ByteReader::readInt() { return static_cast<std::int32_t>(get32()); }

float ByteReader::readFloat() {
    const std::uint32_t bits = get32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Reverses writeText's prefix. SIZE_MAX tells readText that the 0xFFFE marker was read.
std::size_t ByteReader::readLength() {
    const std::uint8_t b = get8();
    if (b < 0xFF) return b;
    const std::uint16_t w = get16();
    if (w < 0xFFFE) return w;
    if (w == 0xFFFF) return get32();
    return SIZE_MAX;  // 0xFFFE: a UTF-16 text follows
}

namespace {
std::string utf16ToUtf8(std::string_view bytes) {
    iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Twice the input size covers the worst case: one UTF-16 unit gives at most three UTF-8 bytes,
    // and a surrogate pair gives four.
    std::string out(bytes.size() * 2 + 4, '\0');
    char* src = const_cast<char*>(bytes.data());
    size_t srcLeft = bytes.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    // Any error other than a full buffer skips one two-byte unit and goes on. A trailing odd byte
    // is never converted.
    while (srcLeft > 1 && iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
        if (errno == E2BIG) break;
        src += 2;  // skip an unpaired surrogate
        srcLeft -= 2;
    }
    iconv_close(cd);
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}
}  // namespace

std::string ByteReader::readText() {
    std::size_t n = readLength();
    if (n == SIZE_MAX) {
        // A UTF-16 text: the marker is followed by a length in code units.
        n = readLength();
        // need(SIZE_MAX) always throws, so a bad unit count becomes CorruptFile. For example, with
        // 5 bytes left, n = 3 units (6 bytes) is refused.
        if (n == SIZE_MAX || n > remaining() / 2) need(SIZE_MAX);
        const std::string_view units = data_.substr(pos_, n * 2);
        pos_ += n * 2;
        return utf16ToUtf8(units);
    }
    need(n);
    const std::string_view gbk = data_.substr(pos_, n);
    pos_ += n;
    return codec_.fromGbk(gbk);
}

}  // namespace kestrin

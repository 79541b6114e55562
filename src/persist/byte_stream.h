// Little-endian binary streams of the project archive: 32-bit ints, 32-bit
// floats and length-prefixed texts (GBK on disk, UTF-8 in memory).
#pragma once

#include "persist/text_codec.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrin {

// Ends the reading of a damaged file; `what()` is a reason the user can read.
class CorruptFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteWriter {
public:
    explicit ByteWriter(TextCodec& codec) : codec_(codec) {}
    void writeInt(std::int32_t v);
    void writeFloat(float v);
    // Length prefix: one byte below 255; else 0xFF and a 16-bit length below
    // 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length. Then the GBK bytes.
    void writeText(std::string_view utf8);
    // Bytes already encoded by another writer, as they are.
    void writeBytes(std::string_view bytes) { out_.append(bytes); }
    const std::string& bytes() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void put16(std::uint16_t v);
    void put32(std::uint32_t v);
    TextCodec& codec_;
    std::string out_;
};

class ByteReader {
public:
    ByteReader(std::string_view data, TextCodec& codec) : data_(data), codec_(codec) {}
    std::int32_t readInt();
    float readFloat();
    std::string readText();
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }
    // The next n bytes as they are (for a part read by another reader).
    std::string_view readBytes(std::size_t n);
    // What the reader is reading, for the reason given when the file ends early.
    void setContext(std::string context) { context_ = std::move(context); }

private:
    void need(std::size_t n);
    std::uint8_t get8();
    std::uint16_t get16();
    std::uint32_t get32();
    std::size_t readLength();
    std::string_view data_;
    std::size_t pos_ = 0;
    TextCodec& codec_;
    std::string context_;
};

}  // namespace kestrin

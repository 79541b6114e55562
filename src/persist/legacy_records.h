// The files of an old data folder: plain sequences of fixed-size records
// without a header. Texts are zero-terminated GBK in fixed byte fields, ints
// 32-bit little-endian, floats 32-bit IEEE. A short last record ends the
// file; nothing is read outside a record.
#pragma once

#include "persist/text_codec.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrin {

// One record: every field access stays inside its bytes (a field that would
// reach past the end reads as empty text or 0).
class LegacyRecord {
public:
    LegacyRecord(std::string_view bytes, TextCodec& codec) : bytes_(bytes), codec_(codec) {}
    // The text of a field of `size` bytes at `offset`, up to its first zero byte.
    std::string text(std::size_t offset, std::size_t size) const;
    std::int32_t integer(std::size_t offset) const;
    float real(std::size_t offset) const;

private:
    std::string_view bytes_;
    TextCodec& codec_;
};

// The whole content of one file, walked record by record.
class LegacyFile {
public:
    // Nothing when the file cannot be opened (or is a folder).
    static std::optional<LegacyFile> Open(const std::filesystem::path& file, std::size_t recordSize);
    LegacyFile(std::string bytes, std::size_t recordSize) : bytes_(std::move(bytes)), recordSize_(recordSize) {}

    // The number of complete records.
    std::size_t size() const { return recordSize_ == 0 ? 0 : bytes_.size() / recordSize_; }
    LegacyRecord record(std::size_t i, TextCodec& codec) const {
        return LegacyRecord(std::string_view(bytes_).substr(i * recordSize_, recordSize_), codec);
    }
    // Calls f(record) for every complete record, in file order.
    template <typename F>
    void forEach(TextCodec& codec, F&& f) const {
        for (std::size_t i = 0; i < size(); ++i) f(record(i, codec));
    }

private:
    std::string bytes_;
    std::size_t recordSize_;
};

// Writing records of the same shape (the one file we still write, and tests).
class LegacyRecordWriter {
public:
    LegacyRecordWriter(std::size_t recordSize, TextCodec& codec) : recordSize_(recordSize), codec_(codec) {}
    // Starts a new record filled with zero bytes.
    LegacyRecordWriter& next();
    // A text cut to fit its field with the terminating zero (never inside a character).
    LegacyRecordWriter& text(std::size_t offset, std::size_t size, std::string_view utf8);
    LegacyRecordWriter& integer(std::size_t offset, std::int32_t v);
    LegacyRecordWriter& real(std::size_t offset, float v);
    const std::string& bytes() const { return out_; }

private:
    char* field(std::size_t offset, std::size_t size);
    std::size_t recordSize_;
    TextCodec& codec_;
    std::string out_;
    std::size_t start_ = 0;
};

// No school has more teachers than this; a damaged folder that names more
// creates no further ones (each teacher carries its whole week).
inline constexpr std::size_t kMaxLegacyTeachers = 2000;

// The GBK form of a text, or nothing when it does not fit a field of `size`
// bytes together with its terminating zero.
std::optional<std::string> GbkFitting(TextCodec& codec, std::string_view utf8, std::size_t size);

}  // namespace kestrin

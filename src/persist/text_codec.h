// Conversion between the UTF-8 texts of the model and the GBK texts of the
// files we share with older installations. Encoding uses GB18030, which
// writes every GBK character with the same bytes and stores any other
// character too, so that nothing typed is lost.
#pragma once

#include <string>
#include <string_view>

namespace kestrin {

class TextCodec {
public:
    TextCodec();
    ~TextCodec();
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;

    // GBK/GB18030 bytes from UTF-8; invalid UTF-8 bytes become "?".
    std::string toGbk(std::string_view utf8);
    // UTF-8 from GBK/GB18030 bytes; undecodable bytes become U+FFFD.
    std::string fromGbk(std::string_view gbk);

private:
    std::string convert(void* cd, std::string_view in, std::string_view replacement);
    void* toGbk_;
    void* fromGbk_;
};

}  // namespace kestrin

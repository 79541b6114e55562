/*
 * Splits an urlencoded body on '&' into key=value pairs and decodes both sides of each pair into a
 * sorted map.
 */
#include "server/form_fields.h"

namespace kestrin::server {

namespace {

// Gives the value of one hex digit in either case, or -1 when the character is not a hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::map<std::string, std::string> ParseFormFields(std::string_view body) {
    std::map<std::string, std::string> fields;
    while (!body.empty()) {
        std::size_t amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        // Empty pairs, as in "a=1&&b=2", are skipped. A pair without '=' gives its key an empty
        // value.
        if (pair.empty()) continue;
        std::size_t eq = pair.find('=');
        std::string key = Decode(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
        // emplace leaves an existing key alone, so the first of duplicate fields wins.
        fields.emplace(std::move(key), std::move(value));
    }
    return fields;
}

}  // namespace kestrin::server

/*
 * Hashes bytes with libsodium's SHA-256 and checks the hex form that uploads and updates compare.
 */
#include "cloud/sha256.h"

#include <sodium.h>

#include <algorithm>

namespace kestrin::cloud {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // sodium_bin2hex writes a terminating zero, so the buffer holds one byte more than the 64
    // digits, and pop_back removes it.
    std::string hex(sizeof digest * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest, sizeof digest);
    hex.pop_back();
    return hex;
}

bool IsSha256Hex(std::string_view text) {
    // Uppercase digits are refused, matching the lowercase output of sodium_bin2hex.
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace kestrin::cloud

/*
 * Wraps libsodium for the server's secrets. Passwords and access codes get Argon2id string hashes
 * at two costs, and tokens and feed keys get unkeyed BLAKE2b digests shown as hex. The file also
 * draws random tokens and texts and compares texts in constant time. sodium_init must succeed
 * through InitSecrets before any of these run.
 */
#include "server/auth.h"

#include <sodium.h>

#include <stdexcept>

namespace kestrin::server {

namespace {

std::string Hash(const std::string& text, unsigned long long ops, std::size_t mem) {
    // crypto_pwhash_str writes a NUL-terminated string that carries its salt and cost parameters,
    // so VerifySecret needs nothing else stored beside it.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.data(), text.size(), ops, mem) != 0)
        throw std::runtime_error("out of memory while hashing");
    return out;
}

std::string Hex(const unsigned char* bytes, std::size_t n) {
    // The buffer has one extra byte for the NUL that sodium_bin2hex writes, which is removed
    // afterwards; 32 bytes give 64 hex digits.
    std::string hex(n * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, n);
    hex.pop_back();
    return hex;
}

// Letters and digits that are not easily mistaken for one another.
std::string RandomText(std::size_t length) {
    static constexpr char kAlphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
    std::string text;
    // sizeof kAlphabet − 1 excludes the array's terminating NUL, and randombytes_uniform picks
    // every remaining character with equal chance.
    for (std::size_t i = 0; i < length; ++i) text += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return text;
}

}  // namespace

bool InitSecrets() { return sodium_init() >= 0; }

std::string HashPassword(const std::string& password) {
    return Hash(password, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
}

// Uses the minimum operation count and 1u << 20 bytes (1 MiB) of memory.
std::string HashAccessCode(const std::string& code) { return Hash(code, crypto_pwhash_OPSLIMIT_MIN, 1u << 20); }

bool VerifySecret(const std::string& hash, const std::string& text) {
    // The verify call expects a NUL-terminated hash shorter than crypto_pwhash_STRBYTES, so a
    // longer stored string is rejected without calling it.
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

std::string NewToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return Hex(bytes, sizeof bytes);
}

std::string TokenDigest(const std::string& token) {
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return Hex(digest, sizeof digest);
}

std::string FeedKey(const std::string& teacher, const std::string& codeHash) {
    unsigned char digest[16];
    crypto_generichash_state state;
    // A 16-byte unkeyed digest is taken over the code hash, a newline and then the teacher; the
    // newline marks where the hash ends.
    crypto_generichash_init(&state, nullptr, 0, sizeof digest);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(codeHash.data()), codeHash.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>("\n"), 1);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(teacher.data()), teacher.size());
    crypto_generichash_final(&state, digest, sizeof digest);
    return Hex(digest, sizeof digest);
}

bool SameText(const std::string& a, const std::string& b) {
    // Only the byte contents are compared in constant time; unequal lengths return false at once.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewSchoolCode() { return RandomText(8); }
std::string NewPassword() { return RandomText(16); }

}  // namespace kestrin::server

// Secrets of the server: officers' passwords and teachers' look-up codes
// are kept only as Argon2id hashes, sessions only as the digest of their
// token. Needs sodium_init() (InitSecrets) before the first call.
#pragma once

#include <string>

namespace kestrin::server {

// False when the random source cannot be set up.
bool InitSecrets();

// Officers' passwords: the interactive Argon2id cost.
std::string HashPassword(const std::string& password);
// Look-up codes: a lighter Argon2id cost, since a publication hashes every
// teacher's code at once; the attempt limit guards the six digits.
std::string HashAccessCode(const std::string& code);
// True when the text matches a hash of either kind.
bool VerifySecret(const std::string& hash, const std::string& text);

// A random session token (64 hex digits) and the digest stored for it.
std::string NewToken();
std::string TokenDigest(const std::string& token);
// The key of a teacher's calendar feed: unguessable without the stored
// hash of the teacher's code, and changing with it.
std::string FeedKey(const std::string& teacher, const std::string& codeHash);
// Compares two texts in time independent of where they differ.
bool SameText(const std::string& a, const std::string& b);

// A school's code: 8 lowercase letters and digits; a one-time password of 16.
std::string NewSchoolCode();
std::string NewPassword();

}  // namespace kestrin::server

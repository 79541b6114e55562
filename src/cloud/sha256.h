// The SHA-256 both ends of an upload or download compare: 64 lowercase hex
// digits. Shared by the server and the desktop's client.
#pragma once

#include <string>
#include <string_view>

namespace kestrin::cloud {

std::string Sha256Hex(std::string_view bytes);
// True for 64 lowercase hex digits.
bool IsSha256Hex(std::string_view text);

}  // namespace kestrin::cloud

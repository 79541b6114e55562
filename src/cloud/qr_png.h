// The QR code of a look-up address as a PNG picture, large enough to print
// (each module `scale` pixels, a quiet zone of four modules).
#pragma once

#include "common/result.h"

#include <string>

namespace kestrin::cloud {

// The PNG bytes, or the reason the text could not be encoded.
Result QrPng(const std::string& text, int scale, std::string& png);

}  // namespace kestrin::cloud

// "教师查询码": one slip per teacher (name, six-digit code, the school's
// look-up address and its QR code) on a printable page, for the officer to
// cut and hand out. Everything inline: the QR code is a data: picture.
#pragma once

#include "model/school_model.h"

#include <string>

namespace kestrin::cloud {

// Teachers oldest first, as on the server's pages.
std::string CodeSlipsPage(const SchoolModel& model, const std::string& lookupAddress);

}  // namespace kestrin::cloud

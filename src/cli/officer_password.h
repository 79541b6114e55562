// The school's password for the commands that talk to its server.
#pragma once

#include <optional>
#include <string>

namespace kestrin::cli {

// KESTRIN_PASSWORD, or a line read from the terminal without echo; empty
// when neither is there.
std::optional<std::string> OfficerPassword();

}  // namespace kestrin::cli

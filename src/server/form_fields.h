// The fields of an HTML form posted as application/x-www-form-urlencoded.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kestrin::server {

// "+" is a space, "%XX" a byte; a malformed escape is kept as written. A
// field named twice keeps its first value.
std::map<std::string, std::string> ParseFormFields(std::string_view body);

}  // namespace kestrin::server

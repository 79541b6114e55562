// The officer behind a request: the school of its bearer token while the
// session lasts.
#pragma once

#include "server/storage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace httplib {
struct Request;
}

namespace kestrin::server {

std::optional<std::string> BearerSchool(Storage& storage, const httplib::Request& req, std::int64_t now);

}  // namespace kestrin::server

/*
 * Finds the school whose unexpired session matches the request's bearer token by hashing the text
 * after "Bearer " and asking storage, which also drops expired sessions.
 */
#include "server/officer_session.h"

#include "server/auth.h"

#include <httplib.h>

#include <string_view>

namespace kestrin::server {

std::optional<std::string> BearerSchool(Storage& storage, const httplib::Request& req, std::int64_t now) {
    std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    if (header.size() <= kBearer.size() || header.compare(0, kBearer.size(), kBearer) != 0) return std::nullopt;
    return storage.sessionSchool(TokenDigest(header.substr(kBearer.size())), now);
}

}  // namespace kestrin::server

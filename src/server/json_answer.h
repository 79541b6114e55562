// The JSON answers of the officers' API.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace kestrin::server {

// Sets the status and the serialized JSON body. JsonError wraps a reason as {"error": reason}, so
// every failure has the same shape.
inline void JsonAnswer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

inline void JsonError(httplib::Response& res, int status, const std::string& reason) {
    JsonAnswer(res, status, {{"error", reason}});
}

}  // namespace kestrin::server

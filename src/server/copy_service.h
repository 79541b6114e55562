// Copies of each school's project kept on the server: the officer uploads the
// saved project file (the server checks its SHA-256 before keeping it),
// lists the school's copies and downloads one. A token only ever reaches its
// own school's copies. Routes under /api/copies, JSON answers.
#pragma once

#include "server/storage.h"

#include <cstdint>
#include <functional>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace kestrin::server {

struct CopyOptions {
    std::size_t maxCopyBytes = 32u << 20;
    // The quota of a school the administrator gave none.
    std::int64_t defaultQuotaBytes = std::int64_t{1} << 30;
    // Seconds since the epoch; tests move it on.
    std::function<std::int64_t()> now;
};

class CopyService {
public:
    CopyService(Storage& storage, CopyOptions options);
    // Adds the routes and raises the body limit to a copy's largest size.
    void mount(httplib::Server& server);

private:
    void upload(const httplib::Request& req, httplib::Response& res);
    void list(const httplib::Request& req, httplib::Response& res);
    void download(const httplib::Request& req, httplib::Response& res);
    std::int64_t quota(const std::string& school);

    Storage& storage_;
    CopyOptions options_;
};

}  // namespace kestrin::server

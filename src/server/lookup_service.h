// The routes of kestrin-server. Officers log in for a short-lived token and
// publish, roll back or withdraw with it (JSON under /api/); readers use the
// look-up pages under /s/CODE/. A teacher's week (by name) and a student's
// week (by 学号) are shown only for the right code, and failed attempts are
// limited per teacher or student and per address.
#pragma once

#include "exchange/publication.h"
#include "server/attempt_limit.h"
#include "server/storage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace kestrin::server {

struct ServiceOptions {
    std::int64_t tokenSeconds = 15 * 60;
    int maxFailures = 10;
    std::int64_t failureWindowSeconds = 60 * 60;
    std::size_t maxBodyBytes = kPublicationMaxBytes;
    // Seconds since the epoch; tests move it on.
    std::function<std::int64_t()> now;
};

class LookupService {
public:
    LookupService(Storage& storage, ServiceOptions options);
    // Sets the routes, the body limit and the headers every answer carries.
    void mount(httplib::Server& server);

private:
    void login(const httplib::Request& req, httplib::Response& res);
    void publish(const httplib::Request& req, httplib::Response& res);
    void rollback(const httplib::Request& req, httplib::Response& res);
    void withdraw(const httplib::Request& req, httplib::Response& res);
    void schoolPage(const httplib::Request& req, httplib::Response& res);
    void classPage(const httplib::Request& req, httplib::Response& res);
    void teacherPage(const httplib::Request& req, httplib::Response& res);
    void studentPage(const httplib::Request& req, httplib::Response& res);
    void teacherCalendar(const httplib::Request& req, httplib::Response& res);
    void masterPage(const httplib::Request& req, httplib::Response& res);

    // The school of the request's bearer token; answers 401 when there is none.
    std::optional<std::string> officerSchool(const httplib::Request& req, httplib::Response& res);
    // The served publication of the school in the path, parsed once per
    // version; answers with the plain page when the school or its publication
    // is missing.
    std::shared_ptr<const Publication> served(const std::string& school, httplib::Response& res);
    // 429 with the wait stated when the teacher (or student) or the address must wait.
    bool mustWait(const std::string& teacherKey, const std::string& addressKey, httplib::Response& res);
    std::int64_t now() const { return options_.now(); }

    struct Cached {
        std::int64_t version = 0;
        std::shared_ptr<const Publication> publication;
    };

    Storage& storage_;
    ServiceOptions options_;
    AttemptLimit lookups_;
    AttemptLimit logins_;
    std::mutex cacheMutex_;
    std::map<std::string, Cached> cache_;
};

}  // namespace kestrin::server

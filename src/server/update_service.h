// The newest installer the school's administrator dropped into the updates
// folder (DATA/updates/kestrin_3.7.0_amd64.deb): GET /api/updates/latest
// answers its version, file name, size and SHA-256 (and the text of a
// kestrin_3.7.0.txt beside it as what is new); GET /updates/FILE serves it.
// Only plain package file names directly in the folder are ever served.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace kestrin::server {

struct UpdatePackage {
    std::string file;
    std::string version;
    std::int64_t size = 0;
    std::string sha256;
    std::string notes;
};

class UpdateService {
public:
    explicit UpdateService(std::filesystem::path folder);
    void mount(httplib::Server& server);
    // The newest package of the name in the folder.
    std::optional<UpdatePackage> newest(const std::string& package);

private:
    void latest(const httplib::Request& req, httplib::Response& res);
    void serve(const httplib::Request& req, httplib::Response& res);
    // The file's SHA-256, computed again only when its size or time changed.
    std::string hashOf(const std::filesystem::path& file);

    struct Hashed {
        std::int64_t size = 0;
        std::filesystem::file_time_type written;
        std::string sha256;
    };

    std::filesystem::path folder_;
    std::mutex mutex_;
    std::map<std::string, Hashed> hashes_;
};

}  // namespace kestrin::server

// Copies of the project on the school's server: upload the saved project
// file, list the school's copies, download one. Every download is checked
// against the SHA-256 recorded at its upload before the caller sees it; an
// upload cut off on the way is sent again (the server keeps nothing that
// did not arrive whole).
#pragma once

#include "cloud/publish_client.h"
#include "common/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrin::cloud {

struct CopyInfo {
    std::int64_t number = 0;
    std::int64_t time = 0;  // seconds since the epoch
    std::int64_t size = 0;
    std::string sha256;
    std::string machine;
};

struct CopyList {
    std::vector<CopyInfo> copies;  // newest first
    std::int64_t quota = 0;
    std::int64_t left = 0;
};

// This computer's name as the copies list shows it.
std::string ThisMachineName();
// A size as the copies list and the messages show it: "1.5 MB".
std::string MegabytesText(std::int64_t bytes);

class CopiesClient {
public:
    explicit CopiesClient(ServerConnection connection, int attempts = 3);

    Result login(const std::string& school, const std::string& password);
    // On success `kept` is the new copy and `left` the school's free space.
    Result upload(const std::string& bytes, const std::string& machine, CopyInfo& kept, std::int64_t& left);
    Result list(CopyList& out);
    Result download(std::int64_t number, std::string& bytes);

private:
    ServerConnection connection_;
    int attempts_;
    PublishClient session_;
};

}  // namespace kestrin::cloud

// 检测更新: asks the school's server for the newest installer package,
// compares it with the running version and downloads it on request; the
// package's SHA-256 is checked before the caller sees its bytes. Nothing
// here runs unless the officer asks.
#pragma once

#include "cloud/publish_client.h"
#include "common/result.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kestrin::cloud {

struct UpdateOffer {
    std::string version;
    std::string file;
    std::int64_t size = 0;
    std::string sha256;
    std::string notes;  // what is new, as the administrator wrote it
};

// Bytes received so far and in all; false stops the download.
using DownloadProgress = std::function<bool(std::uint64_t received, std::uint64_t total)>;

class UpdateClient {
public:
    explicit UpdateClient(ServerConnection connection);
    Result newest(UpdateOffer& offer);
    Result download(const UpdateOffer& offer, std::string& bytes, const DownloadProgress& progress = {});

private:
    ServerConnection connection_;
};

// True when the offer is newer than the running version.
bool IsNewerThan(const UpdateOffer& offer, const std::string& running);
// How to install a downloaded package, for the officer.
std::string InstallAdvice(const std::string& packagePath);

}  // namespace kestrin::cloud

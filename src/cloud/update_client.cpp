/*
 * Checks for installer packages on the server and fetches them. newest reads /api/updates/latest
 * and accepts the answer only when each field has the expected JSON type, the file name parses as
 * a package name and the hash is 64 lowercase hex digits. download fetches base/updates/FILE and
 * hands back the body only when its SHA-256 equals the offer's.
 */
#include "cloud/update_client.h"

#include "cloud/package_version.h"
#include "cloud/server_http.h"
#include "cloud/sha256.h"

#include <nlohmann/json.hpp>

namespace kestrin::cloud {

UpdateClient::UpdateClient(ServerConnection connection) : connection_(std::move(connection)) {}

Result UpdateClient::newest(UpdateOffer& offer) {
    auto res = http::MakeClient(connection_)->Get((http::Split(connection_.url).base + "/api/updates/latest").c_str());
    if (!res) return Result::Fail(http::TransportFailure(res.error(), connection_.url));
    if (res->status != 200) return Result::Fail(http::Refusal(*res));
    auto j = nlohmann::json::parse(res->body, nullptr, false);
    // size must be a JSON integer; version, file, sha256 and notes must be strings.
    bool readable = j.is_object() && j.contains("size") && j["size"].is_number_integer();
    for (const char* key : {"version", "file", "sha256", "notes"})
        readable = readable && j.contains(key) && j[key].is_string();
    if (!readable || !ParsePackageName(j["file"].get<std::string>()) || !IsSha256Hex(j["sha256"].get<std::string>()))
        return Result::Fail("服务器的回答无法识别，请确认地址指向课表查询服务。");
    // The braces fill UpdateOffer in declaration order: version, file, size, sha256, notes.
    offer = {j["version"], j["file"], j["size"], j["sha256"], j["notes"]};
    return Result::Ok();
}

Result UpdateClient::download(const UpdateOffer& offer, std::string& bytes, const DownloadProgress& progress) {
    // The offer arrives as a parameter, so its name is checked again before it becomes part of the
    // path.
    if (!ParsePackageName(offer.file)) return Result::Fail("更新包的文件名无效：" + offer.file);
    std::string path = http::Split(connection_.url).base + "/updates/" + offer.file;
    // httplib calls this while receiving; returning false cancels the request, which comes back as
    // Error::Canceled. With no callback given, the download always continues.
    httplib::Progress report = [&](std::uint64_t received, std::uint64_t total) {
        return !progress || progress(received, total);
    };
    auto res = http::MakeClient(connection_)->Get(path.c_str(), report);
    if (!res) {
        if (res.error() == httplib::Error::Canceled) return Result::Fail("已取消下载更新包。");
        return Result::Fail(http::TransportFailure(res.error(), connection_.url));
    }
    if (res->status != 200) return Result::Fail(http::Refusal(*res));
    // On a mismatch, bytes is left untouched.
    if (Sha256Hex(res->body) != offer.sha256)
        return Result::Fail("下载的更新包与服务器公布的 SHA-256 不符，已丢弃。请重新下载或联系管理员。");
    bytes = std::move(res->body);
    return Result::Ok();
}

bool IsNewerThan(const UpdateOffer& offer, const std::string& running) {
    // "3.7.1" against "3.7.0" gives a positive result and so true; equal versions give false.
    return CompareVersions(offer.version, running) > 0;
}

std::string InstallAdvice(const std::string& packagePath) {
    // A bare file name gets "./" so that apt-get reads it as a local file:
    // "kestrin_3.7.0_amd64.deb" becomes "./kestrin_3.7.0_amd64.deb".
    bool bare = packagePath.find('/') == std::string::npos;
    return std::string("请关闭砚川排课软件后以管理员身份安装：sudo apt-get install ") + (bare ? "./" : "") +
           packagePath;
}

}  // namespace kestrin::cloud

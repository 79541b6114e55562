/*
 * Talks to the server's copies API. Each request sends the session's token, obtained through
 * login, as a Bearer header. upload posts project bytes with their SHA-256 and machine name, list
 * reads the stored copies with the quota and the space left, and download checks the fetched copy
 * against that list before accepting its bytes. Replies are parsed without exceptions and checked
 * field by field, and any mismatch gives the same unreadable-reply failure.
 */
#include "cloud/copies_client.h"

#include "cloud/server_http.h"
#include "cloud/sha256.h"
#include "common/text_format.h"
#include "exchange/lookup_pages.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

namespace kestrin::cloud {

namespace {

using nlohmann::json;

bool ReadCopy(const json& j, CopyInfo& out) {
    if (!j.is_object()) return false;
    // All five fields must be present with the right type; out is written only when every check
    // passes, in the order number, time, size, sha256, machine.
    for (const char* key : {"number", "time", "size"})
        if (!j.contains(key) || !j[key].is_number_integer()) return false;
    for (const char* key : {"sha256", "machine"})
        if (!j.contains(key) || !j[key].is_string()) return false;
    out = {j["number"], j["time"], j["size"], j["sha256"], j["machine"]};
    return true;
}

// The failure of a request: the server's reason or the transport's.
std::string Failure(const httplib::Result& res, const std::string& url) {
    if (!res) return http::TransportFailure(res.error(), url);
    // HTTP 413 means the server rejected the body as too large, so it gets its own message ahead
    // of the server's general refusal.
    if (res->status == 413) return "项目文件超过服务器允许的大小。";
    return http::Refusal(*res);
}

httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

const char* kUnreadable = "服务器的回答无法识别，请确认地址指向课表查询服务。";

}  // namespace

std::string ThisMachineName() {
    char name[256] = {};
    // The buffer is zeroed and one byte is held back, so the name stays terminated even when
    // truncated. An error or an empty name gives 未知计算机.
    if (gethostname(name, sizeof name - 1) != 0 || !*name) return "未知计算机";
    return name;
}

std::string MegabytesText(std::int64_t bytes) {
    // Binary megabytes with one decimal: 1572864 bytes gives 1.5 MB.
    return Format("%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

CopiesClient::CopiesClient(ServerConnection connection, int attempts)
    : connection_(connection), attempts_(attempts), session_(std::move(connection)) {}

Result CopiesClient::login(const std::string& school, const std::string& password) {
    return session_.login(school, password);
}

Result CopiesClient::upload(const std::string& bytes, const std::string& machine, CopyInfo& kept, std::int64_t& left) {
    std::string path =
        http::Split(connection_.url).base + "/api/copies?sha256=" + Sha256Hex(bytes) + "&machine=" + UrlEncode(machine);
    // With attempts_ at zero or below, no request is sent, and this unset result is reported as a
    // transport failure.
    httplib::Result res{nullptr, httplib::Error::Unknown};
    for (int attempt = 0; attempt < attempts_; ++attempt) {
        res = http::MakeClient(connection_)
                  ->Post(path.c_str(), Bearer(session_.token()), bytes, "application/octet-stream");
        // Sent again only when the connection failed or the bytes arrived damaged.
        if (res && res->status != 422) break;
    }
    if (!res || res->status != 200) return Result::Fail(Failure(res, connection_.url));
    // Parsing without exceptions yields a discarded value on bad JSON, which then fails the checks
    // below.
    auto j = json::parse(res->body, nullptr, false);
    if (!ReadCopy(j, kept) || !j.contains("left") || !j["left"].is_number_integer()) return Result::Fail(kUnreadable);
    left = j["left"];
    return Result::Ok();
}

Result CopiesClient::list(CopyList& out) {
    auto res = http::MakeClient(connection_)
                   ->Get((http::Split(connection_.url).base + "/api/copies").c_str(), Bearer(session_.token()));
    if (!res || res->status != 200) return Result::Fail(Failure(res, connection_.url));
    auto j = json::parse(res->body, nullptr, false);
    if (!j.is_object() || !j.contains("copies") || !j["copies"].is_array() || !j.contains("quota") ||
        !j.contains("left") || !j["quota"].is_number_integer() || !j["left"].is_number_integer())
        return Result::Fail(kUnreadable);
    // out is replaced only after every copy reads, so a bad item leaves the caller's list as it
    // was.
    CopyList list{{}, j["quota"], j["left"]};
    for (const auto& item : j["copies"]) {
        CopyInfo copy;
        if (!ReadCopy(item, copy)) return Result::Fail(kUnreadable);
        list.copies.push_back(copy);
    }
    out = std::move(list);
    return Result::Ok();
}

Result CopiesClient::download(std::int64_t number, std::string& bytes) {
    CopyList known;
    // The listing supplies the expected hash, and a number not in it fails before any download is
    // attempted.
    if (Result r = list(known); !r) return r;
    auto it =
        std::find_if(known.copies.begin(), known.copies.end(), [&](const CopyInfo& c) { return c.number == number; });
    if (it == known.copies.end()) return Result::Fail("服务器上没有第 " + std::to_string(number) + " 份副本。");
    std::string path = http::Split(connection_.url).base + "/api/copies/" + std::to_string(number);
    auto res = http::MakeClient(connection_)->Get(path.c_str(), Bearer(session_.token()));
    if (!res || res->status != 200) return Result::Fail(Failure(res, connection_.url));
    // Bytes whose hash differs from the listed one are dropped, leaving the caller's bytes
    // untouched.
    if (Sha256Hex(res->body) != it->sha256)
        return Result::Fail("下载的副本与上传时的 SHA-256 不符，没有写入任何文件。请重新下载。");
    bytes = std::move(res->body);
    return Result::Ok();
}

}  // namespace kestrin::cloud

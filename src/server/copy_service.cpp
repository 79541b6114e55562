/*
 * Serves a school's project copies over HTTP at /api/copies: upload, list and download by number.
 * Each handler first resolves the school from the bearer session and answers 401 without one. An
 * upload checks the body's size, its claimed SHA-256, which it recomputes, and the machine name.
 * It then stores the body as base64 under the school's quota. Download decodes the stored text and
 * returns the bytes with their digest in a header. Upload and list also report the quota and the
 * bytes left.
 */
#include "server/copy_service.h"

#include "cloud/sha256.h"
#include "exchange/publication.h"
#include "server/json_answer.h"
#include "server/officer_session.h"

#include <sodium.h>

#include <cstdio>
#include <ctime>

namespace kestrin::server {

namespace {

using nlohmann::json;

// HTTP's Insufficient Storage status, returned when an upload would exceed the quota.
constexpr int kInsufficientStorage = 507;

std::string ToBase64(const std::string& bytes) {
    // The encoded length counts the terminating NUL that sodium_bin2base64 writes, which is
    // removed after encoding.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    return text;
}

std::optional<std::string> FromBase64(const std::string& text) {
    // Four base64 characters decode to at most three bytes, and the extra three bytes give slack;
    // the string is then cut to the decoded length.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

// A size as the officer reads it: "12.3 MB".
std::string Megabytes(std::int64_t bytes) {
    char text[32];
    // Divides by 1024², e.g. 12,897,485 bytes show as "12.3 MB".
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

json CopyJson(const CopyRecord& c) {
    return {
        {"number", c.number}, {"time", c.uploadedAt}, {"size", c.size}, {"sha256", c.sha256}, {"machine", c.machine}};
}

std::int64_t UsedBytes(const std::vector<CopyRecord>& copies) {
    std::int64_t used = 0;
    for (const auto& c : copies) used += c.size;
    return used;
}

void Unauthorized(httplib::Response& res) { JsonError(res, 401, "登录已过期，请重新登录"); }

}  // namespace

CopyService::CopyService(Storage& storage, CopyOptions options) : storage_(storage), options_(std::move(options)) {
    // All handlers read time through options_.now, so a clock passed in the options replaces the
    // system clock.
    if (!options_.now) options_.now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

void CopyService::mount(httplib::Server& server) {
    // The payload limit applies to the whole server, so it takes the larger of the two maxima;
    // upload still checks maxCopyBytes on its own.
    server.set_payload_max_length(std::max(options_.maxCopyBytes, kPublicationMaxBytes));
    server.Post("/api/copies", [this](const httplib::Request& req, httplib::Response& res) { upload(req, res); });
    server.Get("/api/copies", [this](const httplib::Request& req, httplib::Response& res) { list(req, res); });
    server.Get(R"(/api/copies/([0-9]{1,15}))",
               [this](const httplib::Request& req, httplib::Response& res) { download(req, res); });
}

std::int64_t CopyService::quota(const std::string& school) {
    // A quota stored for the school wins, and the configured default applies otherwise.
    return storage_.copyQuota(school).value_or(options_.defaultQuotaBytes);
}

void CopyService::upload(const httplib::Request& req, httplib::Response& res) {
    auto school = BearerSchool(storage_, req, options_.now());
    if (!school) return Unauthorized(res);
    if (req.body.empty()) return JsonError(res, 400, "上传的文件是空的");
    if (req.body.size() > options_.maxCopyBytes)
        return JsonError(res, 413, "文件超过服务器允许的大小（" + Megabytes(options_.maxCopyBytes) + "）");
    std::string claimed = req.get_param_value("sha256");
    std::string machine = req.get_param_value("machine");
    if (!cloud::IsSha256Hex(claimed)) return JsonError(res, 400, "缺少文件的 SHA-256");
    if (!IsPlainName(machine)) return JsonError(res, 400, "计算机名称无效");
    // The digest is recomputed from the received body, and on a mismatch nothing is stored.
    if (cloud::Sha256Hex(req.body) != claimed)
        return JsonError(res, 422, "上传的文件不完整（SHA-256 不符），服务器没有保存，请重新上传");
    CopyRecord copy{0, options_.now(), static_cast<std::int64_t>(req.body.size()), claimed, machine};
    std::int64_t limit = quota(*school);
    // Only the OverQuota result is answered as an error here; any other result continues to the
    // success answer.
    if (storage_.addCopy(*school, copy, ToBase64(req.body), limit) == CopyAdded::OverQuota) {
        // The space left is computed from the copies already stored and clamped at zero.
        std::int64_t left = std::max<std::int64_t>(0, limit - UsedBytes(storage_.copies(*school)));
        return JsonError(res, kInsufficientStorage,
                         "学校在服务器上的存储空间不足：还剩 " + Megabytes(left) + "，这份副本需要 " +
                             Megabytes(copy.size) + "。请管理员调整配额。");
    }
    // Copies are re-read after the add, so the space left in the answer includes the new copy.
    std::int64_t used = UsedBytes(storage_.copies(*school));
    json answer = CopyJson(copy);
    answer["quota"] = limit;
    answer["left"] = std::max<std::int64_t>(0, limit - used);
    JsonAnswer(res, 200, answer);
}

void CopyService::list(const httplib::Request& req, httplib::Response& res) {
    auto school = BearerSchool(storage_, req, options_.now());
    if (!school) return Unauthorized(res);
    auto copies = storage_.copies(*school);
    json items = json::array();
    for (const auto& c : copies) items.push_back(CopyJson(c));
    std::int64_t limit = quota(*school);
    JsonAnswer(res, 200,
               {{"copies", items}, {"quota", limit}, {"left", std::max<std::int64_t>(0, limit - UsedBytes(copies))}});
}

void CopyService::download(const httplib::Request& req, httplib::Response& res) {
    auto school = BearerSchool(storage_, req, options_.now());
    if (!school) return Unauthorized(res);
    // The route's pattern allows only 1 to 15 digits, so std::stoll always gets a value within
    // range.
    auto text = storage_.copyBody(*school, std::stoll(req.matches[1]));
    if (!text) return JsonError(res, 404, "没有这份副本");
    auto bytes = FromBase64(*text);
    // Stored text that does not decode as base64 is answered with 500 instead of 404.
    if (!bytes) return JsonError(res, 500, "服务器上的这份副本已损坏");
    // The header digest is computed from the decoded bytes, so the client can check what it
    // received.
    res.set_header("X-Copy-Sha256", cloud::Sha256Hex(*bytes));
    res.set_content(*bytes, "application/octet-stream");
}

}  // namespace kestrin::server

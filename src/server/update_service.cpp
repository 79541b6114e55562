/*
 * Serves update packages kept in one folder through two routes: a JSON answer describing the
 * newest file of a requested package, and a download that streams a named file in chunks. Each
 * latest request rescans the folder and picks the highest version among file names that parse as
 * that package, adding its size, SHA-256 and optional notes. Hashes are cached per file name under
 * mutex_ and recomputed when the file's size or write time changes. mount() registers handlers
 * that capture this, so the service must outlive the server.
 */
#include "server/update_service.h"

#include "cloud/package_version.h"
#include "cloud/sha256.h"
#include "server/json_answer.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace kestrin::server {

namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    // Reads every byte in binary mode, so the hash and the notes see the file exactly as stored.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

UpdateService::UpdateService(std::filesystem::path folder) : folder_(std::move(folder)) {}

void UpdateService::mount(httplib::Server& server) {
    server.Get("/api/updates/latest",
               [this](const httplib::Request& req, httplib::Response& res) { latest(req, res); });
    server.Get(R"(/updates/([^/]{1,120}))",
               [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
}

// Size and write time are read before the cache check. The lock is released while hashing so one
// large file doesn't hold up other requests, and the result is stored afterwards.
std::string UpdateService::hashOf(const std::filesystem::path& file) {
    std::int64_t size = static_cast<std::int64_t>(std::filesystem::file_size(file));
    auto written = std::filesystem::last_write_time(file);
    {
        std::lock_guard lock(mutex_);
        auto it = hashes_.find(file.filename().string());
        if (it != hashes_.end() && it->second.size == size && it->second.written == written) return it->second.sha256;
    }
    std::string sha = cloud::Sha256Hex(ReadWhole(file));
    std::lock_guard lock(mutex_);
    hashes_[file.filename().string()] = {size, written, sha};
    return sha;
}

std::optional<UpdatePackage> UpdateService::newest(const std::string& package) {
    std::error_code ec;
    std::optional<cloud::PackageName> best;
    std::filesystem::path bestFile;
    // Given an error code, an unreadable folder yields no entries, and the answer becomes not
    // found.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (!entry.is_regular_file()) continue;
        auto name = cloud::ParsePackageName(entry.path().filename().string());
        if (!name || name->package != package) continue;
        // Only a strictly newer version replaces the best, so among equal versions the first one
        // listed keeps its place.
        if (!best || cloud::CompareVersions(name->version, best->version) > 0) {
            best = name;
            bestFile = entry.path();
        }
    }
    if (!best) return std::nullopt;
    UpdatePackage out{bestFile.filename().string(), best->version,
                      static_cast<std::int64_t>(std::filesystem::file_size(bestFile)), hashOf(bestFile), ""};
    auto notes = folder_ / (best->package + "_" + best->version + ".txt");
    // Notes come from a text file named after the package and version, so package kestrin at
    // version 1.2.0 reads kestrin_1.2.0.txt. Only its first 16384 bytes are sent.
    if (std::filesystem::is_regular_file(notes, ec)) out.notes = ReadWhole(notes).substr(0, 16 * 1024);
    return out;
}

void UpdateService::latest(const httplib::Request& req, httplib::Response& res) {
    std::string package = req.has_param("package") ? req.get_param_value("package") : "kestrin";
    // Only the two known package names are accepted; a missing parameter means kestrin.
    if (package != "kestrin" && package != "kestrin-server") return JsonError(res, 400, "没有这个软件包");
    auto found = newest(package);
    if (!found) return JsonError(res, 404, "服务器上没有可用的更新包");
    JsonAnswer(res, 200,
               {{"version", found->version},
                {"file", found->file},
                {"size", found->size},
                {"sha256", found->sha256},
                {"notes", found->notes}});
}

void UpdateService::serve(const httplib::Request& req, httplib::Response& res) {
    std::string name = req.matches[1];
    std::error_code ec;
    auto file = folder_ / name;
    // The captured name must parse as a package name and be a regular file in the folder;
    // otherwise the answer is 404.
    if (!cloud::ParsePackageName(name) || !std::filesystem::is_regular_file(file, ec))
        return JsonError(res, 404, "没有这个更新包");
    // The stream is shared with the provider lambda, so it stays open for as long as httplib keeps
    // asking for chunks.
    auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
    std::size_t size = static_cast<std::size_t>(std::filesystem::file_size(file));
    res.set_header("Content-Disposition", "attachment; filename=\"" + name + "\"");
    res.set_content_provider(size, "application/vnd.debian.binary-package",
                             [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 char buffer[64 * 1024];
                                 // Each call seeks to the offset httplib asks for and sends at
                                 // most 64 KiB, so a large file goes out over several calls. A
                                 // read that returns nothing ends the response.
                                 in->seekg(static_cast<std::streamoff>(offset));
                                 in->read(buffer, static_cast<std::streamsize>(std::min(length, sizeof buffer)));
                                 std::streamsize got = in->gcount();
                                 if (got <= 0) return false;
                                 sink.write(buffer, static_cast<std::size_t>(got));
                                 return true;
                             });
}

}  // namespace kestrin::server

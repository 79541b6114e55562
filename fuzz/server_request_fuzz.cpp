// The look-up server's request handlers behind a real HTTP listener on the
// loopback: one registered school with a published week, an officer token,
// and every route fed with a mutated path, form or JSON body. No request may
// crash the server or end in an unhandled error (500), and the school's page
// keeps answering.
#include "exchange/publication.h"
#include "server/auth.h"
#include "server/copy_service.h"
#include "server/lookup_service.h"
#include "server/storage.h"
#include "server/update_service.h"
#include "support/scratch_folder.h"
#include "support/small_publication.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace {

using namespace kestrin;

// The server, its storage and a client, made once for the whole run. Attempt
// limits are wide so that guessing never locks the fuzzer out.
struct Harness {
    testing::ScratchFolder folder;
    std::unique_ptr<server::Storage> storage;
    std::unique_ptr<server::LookupService> lookup;
    std::unique_ptr<server::CopyService> copies;
    std::unique_ptr<server::UpdateService> updates;
    httplib::Server http;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
    std::string school, password, token, publication;

    Harness() {
        if (!server::InitSecrets()) __builtin_trap();
        storage = server::OpenSqliteStorage(folder.path());
        school = server::NewSchoolCode();
        password = server::NewPassword();
        if (!storage->addSchool({school, "砚川第一中学", server::HashPassword(password)})) __builtin_trap();
        server::ServiceOptions options;
        options.maxFailures = 1 << 30;
        options.maxBodyBytes = 1 << 20;
        lookup = std::make_unique<server::LookupService>(*storage, options);
        lookup->mount(http);
        copies = std::make_unique<server::CopyService>(*storage, server::CopyOptions{});
        copies->mount(http);
        updates = std::make_unique<server::UpdateService>(folder.path() / "updates");
        updates->mount(http);
        const int port = http.bind_to_any_port("127.0.0.1");
        if (port <= 0) __builtin_trap();
        thread = std::thread([this] { http.listen_after_bind(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);

        if (!login()) __builtin_trap();
        publication = PublicationText(testing::SmallPublication());
        if (!publish(publication)) __builtin_trap();
    }
    ~Harness() {
        http.stop();
        if (thread.joinable()) thread.join();
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    bool login() {
        const nlohmann::json body = {{"school", school}, {"password", password}};
        auto res = client->Post("/api/login", body.dump(), "application/json");
        if (!res || res->status != 200) return false;
        token = nlohmann::json::parse(res->body)["token"];
        return true;
    }
    bool publish(const std::string& text) {
        auto res = client->Post("/api/publish", bearer(), text, "application/json");
        // A request may have ended the officer's session (a log-out, say).
        if (res && res->status == 401 && login())
            res = client->Post("/api/publish", bearer(), text, "application/json");
        return res && res->status == 200;
    }
    httplib::Headers bearer() const { return {{"Authorization", "Bearer " + token}}; }
    std::string schoolPath() const { return "/s/" + school + "/"; }
};

// The bytes as a path or query may carry them: every byte outside the plain
// characters and `keep` percent-encoded.
std::string Encoded(std::string_view bytes, std::string_view keep = {}) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (std::isalnum(b) || std::string_view("-._~").find(ch) != std::string_view::npos ||
            keep.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

// The first byte picks the route, the rest is what the route reads.
httplib::Result Send(Harness& h, std::uint8_t route, const std::string& rest) {
    httplib::Client& c = *h.client;
    switch (route % 14) {
        case 0: return c.Post("/api/login", rest, "application/json");
        case 1: return c.Post("/api/publish", h.bearer(), rest, "application/json");
        case 2: {  // the school's own publication with the bytes spliced into it
            std::string text = h.publication;
            text.insert(rest.size() % (text.size() + 1), rest);
            return c.Post("/api/publish", h.bearer(), text, "application/json");
        }
        case 3: return c.Post("/api/rollback", h.bearer(), rest, "application/json");
        case 4: return c.Post("/api/withdraw", h.bearer(), rest, "application/json");
        case 5: return c.Get((h.schoolPath() + Encoded(rest)).c_str());
        case 6: return c.Get((h.schoolPath() + "class/" + Encoded(rest)).c_str());
        case 7: return c.Post((h.schoolPath() + "teacher").c_str(), rest, "application/x-www-form-urlencoded");
        case 8: return c.Get((h.schoolPath() + "teacher?" + Encoded(rest, "=&%")).c_str());
        case 9: return c.Get((h.schoolPath() + "teacher.ics?" + Encoded(rest, "=&%")).c_str());
        case 10: return c.Post((h.schoolPath() + "master").c_str(), rest, "application/x-www-form-urlencoded");
        case 11: return c.Post("/api/copies", h.bearer(), rest, "application/octet-stream");
        case 12: return c.Get(("/api/copies/" + Encoded(rest)).c_str(), h.bearer());
        default: return c.Get(("/updates/" + Encoded(rest)).c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::uint8_t route = data[0];
    auto res = Send(harness, route, rest);
    // No request ends in an unhandled error (a request the client itself
    // cannot send has no answer).
    if (res && res->status >= 500) __builtin_trap();
    // A withdrawal or a rollback may have changed what is served: put the
    // school's week back so that the next input meets the same server.
    if (route % 14 == 1 || route % 14 == 2 || route % 14 == 3 || route % 14 == 4) {
        if (!harness.publish(harness.publication)) __builtin_trap();
    }
    auto page = harness.client->Get(harness.schoolPath().c_str());
    if (!page || page->status != 200) __builtin_trap();
    return 0;
}

// Load on the look-up pages: N clients on loopback for S seconds, each
// asking in turn for a class's week (four times) and a teacher's week with
// the right code (once). Prints look-ups per second, p50 and p99 latency and
// the errors (any answer but 200). Not a test: the figures go to bench/README.md.
//   kestrin-lookup-load URL_HOST PORT SCHOOL CLASS TEACHER CODE [CLIENTS] [SECONDS]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Encode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: %s HOST PORT SCHOOL CLASS TEACHER CODE [CLIENTS] [SECONDS]\n", argv[0]);
        return 2;
    }
    const std::string host = argv[1], school = argv[3], className = argv[4], teacher = argv[5], code = argv[6];
    const int port = std::stoi(argv[2]);
    const int clients = argc > 7 ? std::stoi(argv[7]) : 100;
    const int seconds = argc > 8 ? std::stoi(argv[8]) : 30;
    const std::string classPath = "/s/" + school + "/class/" + Encode(className);
    const std::string teacherPath = "/s/" + school + "/teacher";

    std::atomic<long> errors{0};
    // What went wrong, by kind ("HTTP 500", "transport: Read"), for the report.
    std::mutex kindsLock;
    std::map<std::string, long> kinds;
    std::vector<std::vector<double>> latencies(clients);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            httplib::Client client(host, port);
            client.set_keep_alive(true);
            for (long n = 0; std::chrono::steady_clock::now() < end; ++n) {
                auto start = std::chrono::steady_clock::now();
                auto res = n % 5 == 4
                               ? client.Post(teacherPath.c_str(), httplib::Params{{"name", teacher}, {"code", code}})
                               : client.Get(classPath.c_str());
                auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
                if (!res || res->status != 200) {
                    ++errors;
                    const std::string kind =
                        res ? "HTTP " + std::to_string(res->status) : "transport: " + httplib::to_string(res.error());
                    std::lock_guard lock(kindsLock);
                    ++kinds[kind];
                }
                latencies[i].push_back(took.count());
            }
        });
    for (auto& t : threads) t.join();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    auto at = [&](double q) { return all.empty() ? 0.0 : all[static_cast<std::size_t>(q * (all.size() - 1))]; };
    std::printf("clients %d, %d s: %zu look-ups, %.0f/s, p50 %.1f ms, p99 %.1f ms, errors %ld\n", clients, seconds,
                all.size(), all.size() / static_cast<double>(seconds), at(0.50), at(0.99), errors.load());
    for (const auto& [kind, count] : kinds) std::fprintf(stderr, "  %s: %ld\n", kind.c_str(), count);
    return errors.load() == 0 ? 0 : 1;
}

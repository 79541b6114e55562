// kestrin-server: the school's own look-up service for published timetables.
//   kestrin-server --data DIR [--database postgresql://…] --listen ADDR:PORT [--cert F --key F]
//   kestrin-server --data DIR add-school NAME
//   kestrin-server --data DIR set-quota CODE MB
// Project copies live in the database; installer packages in DIR/updates/.
// Exit codes: 0 stopped cleanly, 1 failed, 2 usage.
#include "common/version.h"
#include "server/auth.h"
#include "server/copy_service.h"
#include "server/lookup_service.h"
#include "server/storage.h"
#include "server/update_service.h"

#include <httplib.h>
#include <CLI/CLI.hpp>

#include <pthread.h>
#include <csignal>
#include <iostream>
#include <thread>

namespace {

using namespace kestrin::server;

// Defaults of the command-line options. main binds each field to its option, and sizes are in
// megabytes.
struct Settings {
    std::string data;
    std::string database;
    std::string listen = "127.0.0.1:8080";
    std::string cert, key;
    bool allowPlainHttp = false;
    int tokenMinutes = 15;
    int threads = 32;
    int quotaMegabytes = 1024;
    int maxCopyMegabytes = 32;
};

constexpr std::int64_t kMegabyte = 1024 * 1024;

std::unique_ptr<Storage> OpenStorage(const Settings& s) {
    if (s.database.rfind("postgresql://", 0) == 0 || s.database.rfind("postgres://", 0) == 0)
        return OpenPostgresStorage(s.database);
    if (!s.database.empty()) throw StorageError("不支持的数据库地址（应以 postgresql:// 开头）：" + s.database);
    std::filesystem::create_directories(s.data);
    return OpenSqliteStorage(s.data);
}

int AddSchool(const Settings& s, const std::string& name) {
    // The limit is in bytes, so 96 bytes holds 32 three-byte UTF-8 characters.
    if (name.empty() || name.size() > 96) {
        std::cerr << "学校名称不能为空，也不能超过 96 字节\n";
        return 2;
    }
    auto storage = OpenStorage(s);
    // One password serves all tries. Only its hash is stored, and the plain text is printed once
    // below.
    std::string password = NewPassword();
    // A false result from addSchool is taken as a code already in use and retried with a fresh
    // code. After 10 tries the command exits with code 1.
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string code = NewSchoolCode();
        if (storage->addSchool({code, name, HashPassword(password)})) {
            std::cout << "school: " << code << "\npassword: " << password << "\n";
            return 0;
        }
    }
    std::cerr << "无法生成未被占用的学校代码\n";
    return 1;
}

int SetQuota(const Settings& s, const std::string& school, int megabytes) {
    auto storage = OpenStorage(s);
    if (!storage->findSchool(school)) {
        std::cerr << "没有这个学校代码：" << school << "\n";
        return 1;
    }
    // The product is 64-bit because kMegabyte is: the largest allowed value, 1024*1024 MB, gives
    // 2^40 bytes.
    storage->setCopyQuota(school, megabytes * kMegabyte);
    std::cout << school << ": " << megabytes << " MB\n";
    return 0;
}

// The "127." prefix covers every 127.x.x.x address. IPv6 hosts arrive here with their brackets
// already removed.
bool IsLoopback(const std::string& host) { return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0; }

// Waits for SIGTERM or SIGINT (blocked in every thread) and stops the server.
void StopOnSignal(httplib::Server& server, sigset_t signals) {
    int received = 0;
    // sigwait returns on either signal because both are blocked; this thread is the one that
    // receives them.
    sigwait(&signals, &received);
    server.stop();
}

int Serve(const Settings& s) {
    // The last colon splits host from port, so "[::1]:8080" gives host "::1" once the brackets are
    // removed, and port 8080.
    std::size_t colon = s.listen.rfind(':');
    if (colon == std::string::npos) {
        std::cerr << "--listen 应为 地址:端口，例如 127.0.0.1:8080\n";
        return 2;
    }
    std::string host = s.listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // Port 0 asks for any free port below.
    int port = std::atoi(s.listen.c_str() + colon + 1);
    // Either file alone is a usage error; both together select HTTPS.
    bool tls = !s.cert.empty() || !s.key.empty();
    if (tls && (s.cert.empty() || s.key.empty())) {
        std::cerr << "--cert 与 --key 须一起给出\n";
        return 2;
    }
    if (!tls && !IsLoopback(host) && !s.allowPlainHttp) {
        std::cerr << "不加密的 HTTP 只在本机地址上提供；请给出 --cert 与 --key，或明确加上 --allow-plain-http\n";
        return 2;
    }
    auto storage = OpenStorage(s);
    std::unique_ptr<httplib::Server> server;
    if (tls) {
        auto ssl = std::make_unique<httplib::SSLServer>(s.cert.c_str(), s.key.c_str());
        if (!ssl->is_valid()) {
            std::cerr << "无法读取证书或私钥：" << s.cert << "、" << s.key << "\n";
            return 1;
        }
        server = std::move(ssl);
    } else {
        server = std::make_unique<httplib::Server>();
    }
    const std::size_t threads = static_cast<std::size_t>(s.threads);
    // The server gets a pool of --threads workers.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    ServiceOptions options;
    options.tokenSeconds = static_cast<std::int64_t>(s.tokenMinutes) * 60;
    LookupService service(*storage, options);
    service.mount(*server);
    CopyOptions copyOptions;
    // The lookup service is mounted first. It sets the body limit, and the copy service's mount
    // raises it, so the reverse order would leave the smaller limit in place.
    copyOptions.defaultQuotaBytes = s.quotaMegabytes * kMegabyte;
    copyOptions.maxCopyBytes = static_cast<std::size_t>(s.maxCopyMegabytes * kMegabyte);
    CopyService copies(*storage, copyOptions);
    copies.mount(*server);
    UpdateService updates(std::filesystem::path(s.data) / "updates");
    updates.mount(*server);

    // With port 0 the chosen port is read back. A negative result or a failed bind becomes 0, the
    // failure marker checked next.
    if (port == 0) {
        port = server->bind_to_any_port(host);
        if (port < 0) port = 0;
    } else if (!server->bind_to_port(host, port)) {
        port = 0;
    }
    if (port == 0) {
        std::cerr << "无法在 " << s.listen << " 上监听\n";
        return 1;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Both signals are blocked before the stopper and the pool threads start, so every thread
    // inherits the mask and only sigwait receives them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread stopper(StopOnSignal, std::ref(*server), signals);
    // IPv6 hosts are put back in brackets for the printed URL.
    std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    std::cout << "listening on " << (tls ? "https" : "http") << "://" << shown << ":" << port << std::endl;
    bool ok = server->listen_after_bind();
    // A listen that ended by itself leaves the signal thread waiting: wake it.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"砚川排课软件 课表查询服务：学校自己运行的课表发布与查询服务器。", "kestrin-server"};
    Settings s;
    app.add_option("--data", s.data, "数据文件夹（SQLite 数据库存放于此）")->required();
    app.add_option("--database", s.database, "使用 PostgreSQL：postgresql://用户@主机/数据库");
    app.add_option("--listen", s.listen, "监听的 地址:端口（端口 0 为任意空闲端口）")->capture_default_str();
    app.add_option("--cert", s.cert, "TLS 证书文件 (PEM)");
    app.add_option("--key", s.key, "TLS 私钥文件 (PEM)");
    app.add_flag("--allow-plain-http", s.allowPlainHttp, "允许在非本机地址上提供不加密的 HTTP");
    app.add_option("--token-minutes", s.tokenMinutes, "排课老师登录后令牌的有效分钟数")
        ->check(CLI::Range(1, 24 * 60))
        ->capture_default_str();
    app.add_option("--threads", s.threads, "同时处理请求的线程数")->check(CLI::Range(1, 512))->capture_default_str();
    app.add_option("--quota-mb", s.quotaMegabytes, "每所学校项目副本的默认存储配额 (MB)")
        ->check(CLI::Range(1, 1024 * 1024))
        ->capture_default_str();
    app.add_option("--max-copy-mb", s.maxCopyMegabytes, "一份项目副本的最大大小 (MB)")
        ->check(CLI::Range(1, 1024))
        ->capture_default_str();
    app.set_version_flag("--version", std::string("kestrin-server ") + kestrin::KestrinVersion(), "显示版本号");
    std::string schoolName;
    auto* addSchool = app.add_subcommand("add-school", "登记一所学校，输出学校代码和一次性密码");
    addSchool->add_option("NAME", schoolName, "学校名称")->required();

    std::string quotaSchool;
    int quotaMegabytes = 0;
    auto* setQuota = app.add_subcommand("set-quota", "设置一所学校项目副本的存储配额");
    setQuota->add_option("CODE", quotaSchool, "学校代码")->required();
    setQuota->add_option("MB", quotaMegabytes, "配额 (MB)")->required()->check(CLI::Range(1, 1024 * 1024));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests exit with 0 through app.exit; other parse errors become the
        // usage code 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // The random source is set up before any command runs, and failing to set it up ends with exit
    // code 1.
    if (!InitSecrets()) {
        std::cerr << "无法初始化随机数来源\n";
        return 1;
    }
    try {
        // set-quota is checked first, then add-school; with no subcommand the server runs.
        // Exceptions thrown below print their message and end with exit code 1.
        if (setQuota->parsed()) return SetQuota(s, quotaSchool, quotaMegabytes);
        return addSchool->parsed() ? AddSchool(s, schoolName) : Serve(s);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}

// `kestrin-cli upload FILE --server URL --school CODE`: keeps the saved
// project file as a new copy on the school's server.
// `kestrin-cli download --server URL --school CODE --list`: the school's
// copies, newest first; `download … N -o FILE`: copy N written to FILE once
// its SHA-256 matches the one recorded at its upload.
// The password comes from KESTRIN_PASSWORD (or is asked on the terminal).
#include "cli/officer_password.h"
#include "cli/server_commands.h"

#include "cloud/copies_client.h"
#include "persist/atomic_file.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

namespace kestrin::cli {

namespace {

// One option set serves upload, list and download; each path reads only the fields it needs.
struct CopiesOptions {
    std::string file, server, school, proxy, output;
    std::int64_t number = 0;
    bool list = false;
    bool force = false;
};

int Fail(const std::string& reason) {
    std::cerr << reason << "\n";
    return 1;
}

cloud::ServerConnection ConnectionOf(const CopiesOptions& o) {
    cloud::ServerConnection c{o.server, {}};
    // The proxy is split at the last colon: "proxy.local:8080" becomes host "proxy.local" and port
    // 8080. A port that is not a number becomes 0 through std::atoi.
    if (auto colon = o.proxy.rfind(':'); colon != std::string::npos)
        c.proxy = {o.proxy.substr(0, colon), std::atoi(o.proxy.c_str() + colon + 1)};
    return c;
}

std::string LocalTimeText(std::int64_t at) {
    std::time_t t = static_cast<std::time_t>(at);
    std::tm tm{};
    // localtime_r is the POSIX re-entrant form. It turns seconds since the epoch into local time,
    // and the 19-character result fits the 32-byte buffer.
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

std::string Megabytes(std::int64_t bytes) {
    char text[32];
    // Sizes are shown in units of 1024×1024 bytes with one decimal, so 1572864 bytes prints "1.5
    // MB".
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

// Logs in with the officer's password; the failure's reason on stderr.
bool SignIn(cloud::CopiesClient& client, const CopiesOptions& o) {
    // Without a password no request is made; the caller sees false and exits with 1.
    auto password = OfficerPassword();
    if (!password) {
        std::cerr << "请在环境变量 KESTRIN_PASSWORD 中给出学校密码\n";
        return false;
    }
    if (Result r = client.login(o.school, *password); !r) {
        std::cerr << r.reason() << "\n";
        return false;
    }
    return true;
}

int RunUpload(const CopiesOptions& o) {
    // The whole file is read into memory before signing in, so an unreadable file fails without
    // contacting the server.
    std::ifstream in(o.file, std::ios::binary);
    if (!in) return Fail("无法读取项目文件：" + o.file);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    cloud::CopiesClient client(ConnectionOf(o));
    if (!SignIn(client, o)) return 1;
    cloud::CopyInfo kept;
    std::int64_t left = 0;
    // The upload sends the bytes with this machine's name; on success, kept receives the copy's
    // number, size and SHA-256, and left receives the remaining storage.
    if (Result r = client.upload(bytes.str(), cloud::ThisMachineName(), kept, left); !r) return Fail(r.reason());
    std::cout << "已上传为第 " << kept.number << " 份副本（" << kept.size << " 字节，SHA-256 " << kept.sha256
              << "），学校存储空间还剩 " << Megabytes(left) << "\n";
    return 0;
}

int RunList(const CopiesOptions& o) {
    cloud::CopiesClient client(ConnectionOf(o));
    if (!SignIn(client, o)) return 1;
    cloud::CopyList list;
    if (Result r = client.list(list); !r) return Fail(r.reason());
    // The tab-separated rows go to stdout while the count and space summary go to stderr, which
    // keeps stdout to the rows alone.
    for (const auto& c : list.copies)
        std::cout << c.number << "\t" << LocalTimeText(c.time) << "\t" << c.size << "\t" << c.sha256 << "\t"
                  << c.machine << "\n";
    std::cerr << list.copies.size() << " 份副本，存储空间还剩 " << Megabytes(list.left) << "（配额 "
              << Megabytes(list.quota) << "）\n";
    return 0;
}

int RunDownload(const CopiesOptions& o) {
    std::error_code ec;
    // The existing-file check runs before signing in. The error_code overload does not throw, and
    // --force allows replacing the file.
    if (std::filesystem::exists(o.output, ec) && !o.force)
        return Fail("文件已存在：" + o.output + "。换一个文件名，或加上 --force 替换它");
    cloud::CopiesClient client(ConnectionOf(o));
    if (!SignIn(client, o)) return 1;
    std::string bytes;
    if (Result r = client.download(o.number, bytes); !r) return Fail(r.reason());
    // The copy is written only after the download succeeded, and atomically, so a failure does not
    // leave a half-written output.
    if (Result r = WriteFileAtomically(o.output, bytes); !r) return Fail(r.reason());
    std::cout << "已下载第 " << o.number << " 份副本到 " << o.output << "\n";
    return 0;
}

// --server and --school are required on both upload and download.
void AddServerOptions(CLI::App* cmd, CopiesOptions& o) {
    cmd->add_option("--server", o.server, "服务器地址，例如 https://kebiao.example.edu.cn")->required();
    cmd->add_option("--school", o.school, "学校代码")->required();
    cmd->add_option("--proxy", o.proxy, "代理连接：经此 主机:端口 访问服务器");
}

}  // namespace

void addUploadCommand(CLI::App& app, CliOutcome& outcome) {
    auto o = std::make_shared<CopiesOptions>();
    auto* cmd = app.add_subcommand("upload",
                                   "上传：把保存的项目文件作为一份副本保存到学校的服务器（密码取自 KESTRIN_PASSWORD）");
    cmd->add_option("FILE", o->file, "项目文件 (.qvtbx / .qvtb)")->required();
    AddServerOptions(cmd, *o);
    cmd->callback([o, &outcome] { outcome.code = RunUpload(*o); });
}

void addDownloadCommand(CLI::App& app, CliOutcome& outcome) {
    auto o = std::make_shared<CopiesOptions>();
    auto* cmd = app.add_subcommand("download", "下载：列出学校服务器上的项目副本，或把其中一份写入文件");
    AddServerOptions(cmd, *o);
    cmd->add_flag("--list", o->list, "列出副本，最新的在前：编号、时间、字节数、SHA-256、计算机");
    // PositiveNumber rejects 0 and negative numbers at parse time; when N is absent, number stays
    // 0.
    cmd->add_option("N", o->number, "要下载的副本编号")->check(CLI::PositiveNumber);
    cmd->add_option("-o,--output", o->output, "写入的文件");
    cmd->add_flag("--force", o->force, "替换已存在的文件");
    cmd->callback([o, &outcome] {
        // --list takes precedence, and any N or -o given with it is ignored.
        if (o->list) {
            outcome.code = RunList(*o);
        } else if (o->number <= 0 || o->output.empty()) {
            std::cerr << "请给出 --list，或副本编号 N 与 -o FILE\n";
            outcome.code = 2;
        } else {
            outcome.code = RunDownload(*o);
        }
    });
}

}  // namespace kestrin::cli

// `kestrin-cli check-update --server URL [--download [-o FILE]]`: asks the
// school's server for the newest package, compares it with this program's
// version and, when asked, downloads it with its SHA-256 checked. The
// program never installs itself: the command says how to.
#include "cli/server_commands.h"

#include "cloud/update_client.h"
#include "common/version.h"
#include "persist/atomic_file.h"

#include <iostream>

namespace kestrin::cli {

namespace {

// These fields are filled by CLI11 during parsing and read only in the subcommand's callback.
struct UpdateOptions {
    std::string server, proxy, output;
    bool download = false;
};

int Fail(const std::string& reason) {
    std::cerr << reason << "\n";
    return 1;
}

int RunCheckUpdate(const UpdateOptions& o) {
    cloud::ServerConnection connection{o.server, {}};
    // The proxy text is split at its last colon, so "proxy.local:8080" gives host "proxy.local"
    // and port 8080. Without a colon, no proxy is set, and std::atoi turns a non-numeric port into
    // 0.
    if (auto colon = o.proxy.rfind(':'); colon != std::string::npos)
        connection.proxy = {o.proxy.substr(0, colon), std::atoi(o.proxy.c_str() + colon + 1)};
    cloud::UpdateClient client(connection);
    cloud::UpdateOffer offer;
    // A failed query stops here with exit 1, and nothing is printed on stdout.
    if (Result r = client.newest(offer); !r) return Fail(r.reason());
    const std::string running = KestrinVersion();
    // When the server's package is not newer than the running version, both versions are printed
    // and the command succeeds with nothing downloaded.
    if (!cloud::IsNewerThan(offer, running)) {
        std::cout << "已是最新版本 " << running << "（服务器上的版本 " << offer.version << "）\n";
        return 0;
    }
    std::cout << "有新版本 " << offer.version << "（当前 " << running << "）：" << offer.file << "，" << offer.size
              << " 字节，SHA-256 " << offer.sha256 << "\n";
    // A newline is added after the notes only when they do not already end with one.
    if (!offer.notes.empty()) std::cout << offer.notes << (offer.notes.back() == '\n' ? "" : "\n");
    // Without --download, the command only prints the command line that would download, and still
    // exits 0.
    if (!o.download) {
        std::cout << "下载：kestrin-cli check-update --server " << o.server << " --download\n";
        return 0;
    }
    std::string bytes;
    if (Result r = client.download(offer, bytes); !r) return Fail(r.reason());
    // With no -o, the package is saved under the offer's own file name in the current folder.
    std::string target = o.output.empty() ? "./" + offer.file : o.output;
    // The bytes are written atomically; a failed write returns 1 with its reason on stderr.
    if (Result r = WriteFileAtomically(target, bytes); !r) return Fail(r.reason());
    std::cout << "已下载到 " << target << "（SHA-256 已核对）\n" << cloud::InstallAdvice(target) << "\n";
    return 0;
}

}  // namespace

void addCheckUpdateCommand(CLI::App& app, CliOutcome& outcome) {
    // The options live in a shared_ptr because the callback lambda runs after this function
    // returns and must still reach the values CLI11 parsed into them.
    auto o = std::make_shared<UpdateOptions>();
    auto* cmd = app.add_subcommand("check-update", "检测更新：向学校的服务器查询最新版本，需要时下载安装包");
    cmd->add_option("--server", o->server, "服务器地址")->required();
    cmd->add_option("--proxy", o->proxy, "代理连接：经此 主机:端口 访问服务器");
    cmd->add_flag("--download", o->download, "下载较新的安装包（核对 SHA-256）");
    cmd->add_option("-o,--output", o->output, "安装包保存为此文件（默认当前文件夹）");
    cmd->callback([o, &outcome] { outcome.code = RunCheckUpdate(*o); });
}

}  // namespace kestrin::cli

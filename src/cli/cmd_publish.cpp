// `kestrin-cli publish FILE --server URL --school CODE [--withdraw]`: sends
// the publication of the project to the look-up server (the password from
// KESTRIN_PASSWORD, or asked on the terminal) and checks that it is served.
// Teachers still without their own code get one first; the codes are saved
// in the project (after its backup) once the server has taken the publication.
// `kestrin-cli qrcode --server URL --school CODE -o FILE.png`: the QR code of
// the school's look-up address; `code-slips` the printable "教师查询码".
#include "cli/access_code_save.h"
#include "cli/commands.h"
#include "cli/officer_password.h"
#include "cli/project_io.h"
#include "cli/timetable_output.h"

#include "cloud/code_slips.h"
#include "cloud/publish_client.h"
#include "cloud/qr_png.h"
#include "editing/access_codes.h"
#include "editing/student_codes.h"
#include "exchange/publication.h"
#include "persist/atomic_file.h"

#include <termios.h>
#include <unistd.h>
#include <algorithm>

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace kestrin::cli {

// Uses KESTRIN_PASSWORD whenever it is set, even if it is empty. Otherwise it reads one line from
// a terminal with echo off. With no terminal on stdin it returns nullopt, so the caller can
// refuse.
std::optional<std::string> OfficerPassword() {
    if (const char* env = std::getenv("KESTRIN_PASSWORD")) return std::string(env);
    // Piped input is never read as a password.
    if (!isatty(STDIN_FILENO)) return std::nullopt;
    std::cerr << "学校密码：" << std::flush;
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    // Only ECHO is cleared, so the line is still read whole on Enter but the typed password is not
    // shown.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::string line;
    std::getline(std::cin, line);
    // Restores the saved settings before returning. The extra newline stands in for the Enter key,
    // which was not echoed.
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::cerr << "\n";
    return line;
}

namespace {

struct PublishOptions {
    std::string file, server, school, proxy;
    bool withdraw = false;
};

// Splits --proxy at its last colon into host and port, and leaves the proxy at its default when
// there is no colon. For example, proxy:3128 gives host proxy and port 3128. atoi turns a
// non-numeric port into 0.
cloud::ServerConnection Connection(const PublishOptions& o) {
    cloud::ServerConnection c{o.server, {}};
    if (auto colon = o.proxy.rfind(':'); colon != std::string::npos) {
        c.proxy.host = o.proxy.substr(0, colon);
        c.proxy.port = std::atoi(o.proxy.c_str() + colon + 1);
    }
    return c;
}

// Prints the reason and returns exit code 1, so callers can return Fail(...) directly.
int Fail(const std::string& reason) {
    std::cerr << reason << "\n";
    return 1;
}

// The order is password, project (skipped for --withdraw), login, then either withdraw or publish.
// New codes are assigned in memory before publishing but saved only after the server accepts the
// publication. The served check comes last.
int RunPublish(const PublishOptions& o) {
    auto password = OfficerPassword();
    if (!password) return Fail("请在环境变量 KESTRIN_PASSWORD 中给出学校密码");
    SchoolModel model;
    if (!o.withdraw && !OpenProject(model, o.file)) return 1;
    cloud::PublishClient client(Connection(o));
    if (Result r = client.login(o.school, *password); !r) return Fail(r.reason());
    if (o.withdraw) {
        if (Result r = client.withdraw(); !r) return Fail(r.reason());
        std::cout << "已撤销发布\n";
        return 0;
    }
    // PrepareCodeSave runs only when some teacher or student still needs a code. It runs before
    // any code is assigned, so its failure stops before anything is sent.
    const bool needed = AnyNeedsNewAccessCode(model) || AnyNeedsStudentCode(model);
    if (needed && !PrepareCodeSave(model, o.file, {})) return 1;
    // Both assignments draw from SystemCodeSource. renewed lists the teachers given new codes, and
    // studentCodes counts the new student codes.
    auto renewed = AssignAccessCodes(model, SystemCodeSource());
    const int studentCodes = AssignStudentCodes(model, SystemCodeSource());
    Publication pub = BuildPublication(model, PublicationTime(SystemClock().now()));
    // Publishing comes before saving, so codes the server refused are never written to the
    // project.
    if (Result r = client.publish(PublicationText(pub)); !r) return Fail(r.reason());
    // The project is saved again only when something new was assigned.
    if (!renewed.empty() || studentCodes > 0) {
        if (!SaveAccessCodes(model, o.file, {})) {
            // The server must not hold codes the project has lost.
            (void)client.withdraw();
            return Fail("新的查询码无法保存到项目，已撤销这次发布");
        }
        if (!renewed.empty())
            std::cerr << "已为 " << renewed.size() << " 位教师生成查询码（kestrin-cli access-codes 列出）\n";
        if (studentCodes > 0)
            std::cerr << "已为 " << studentCodes << " 名学生生成查询码（kestrin-cli access-codes --students 列出）\n";
    }
    // A publish that the server accepted can still fail this check. That returns 1 and leaves the
    // publication on the server.
    if (Result r = client.checkServed(o.school); !r) return Fail(r.reason());
    std::cout << "已发布：" << cloud::LookupAddress(o.server, o.school) << "\n";
    return 0;
}

}  // namespace

// FILE is optional at parse time because --withdraw needs no file. The callback requires it
// otherwise and sets exit code 2.
void addPublishCommand(CLI::App& app, CliOutcome& outcome) {
    auto o = std::make_shared<PublishOptions>();
    auto* cmd =
        app.add_subcommand("publish", "课表发布：把项目的课表发布到课表查询服务器（密码取自 KESTRIN_PASSWORD）");
    cmd->add_option("FILE", o->file, "项目文件 (.qvtbx / .qvtb)");
    cmd->add_option("--server", o->server, "服务器地址，例如 https://kebiao.example.edu.cn")->required();
    cmd->add_option("--school", o->school, "学校代码")->required();
    cmd->add_option("--proxy", o->proxy, "代理连接：经此 主机:端口 访问服务器");
    cmd->add_flag("--withdraw", o->withdraw, "撤销发布：服务器不再提供这所学校的课表");
    cmd->callback([o, &outcome] {
        if (!o->withdraw && o->file.empty()) {
            std::cerr << "请给出项目文件 FILE\n";
            outcome.code = 2;
            return;
        }
        outcome.code = RunPublish(*o);
    });
}

// Builds the look-up address, renders it as a PNG, writes the file atomically and prints the
// address. Any failure gives exit code 1.
void addQrcodeCommand(CLI::App& app, CliOutcome& outcome) {
    auto server = std::make_shared<std::string>();
    auto school = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto* cmd = app.add_subcommand("qrcode", "课表查询二维码：把学校查询地址的二维码保存为 PNG 图片");
    cmd->add_option("--server", *server, "服务器地址")->required();
    cmd->add_option("--school", *school, "学校代码")->required();
    cmd->add_option("-o,--output", *out, "PNG 文件")->required();
    cmd->callback([=, &outcome] {
        std::string png;
        std::string address = cloud::LookupAddress(*server, *school);
        if (Result r = cloud::QrPng(address, 12, png); !r) {
            outcome.code = Fail(r.reason());
            return;
        }
        if (Result r = WriteFileAtomically(*out, png); !r) {
            outcome.code = Fail(r.reason());
            return;
        }
        std::cout << address << "\n";
        outcome.code = 0;
    });
}

// Checks every teacher before writing anything. It stops at the first teacher in model order who
// still needs a new access code, so the page is written only when none does.
void addCodeSlipsCommand(CLI::App& app, CliOutcome& outcome) {
    auto file = std::make_shared<std::string>();
    auto server = std::make_shared<std::string>();
    auto school = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto* cmd =
        app.add_subcommand("code-slips", "教师查询码：每位教师一张纸条（姓名、查询码、查询地址和二维码）的可打印网页");
    cmd->add_option("FILE", *file, "项目文件 (.qvtbx / .qvtb)")->required();
    cmd->add_option("--server", *server, "服务器地址")->required();
    cmd->add_option("--school", *school, "学校代码")->required();
    cmd->add_option("-o,--output", *out, "网页文件 (.html)")->required();
    cmd->callback([=, &outcome] {
        SchoolModel model;
        if (!OpenProject(model, *file)) {
            outcome.code = 1;
            return;
        }
        for (const auto& t : model.teachers)
            if (NeedsNewAccessCode(t, model.defaultAccessCode)) {
                outcome.code = Fail("教师" + t.name + "还没有自己的查询码，请先运行 access-codes 或发布课表");
                return;
            }
        std::string page = cloud::CodeSlipsPage(model, cloud::LookupAddress(*server, *school));
        if (Result r = WriteFileAtomically(*out, page); !r) {
            outcome.code = Fail(r.reason());
            return;
        }
        outcome.code = 0;
    });
}

}  // namespace kestrin::cli

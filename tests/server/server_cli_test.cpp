// The programs from outside, as scripts drive them: kestrin-server's
// add-school and listening line, a clean stop on SIGTERM and its refusal of
// plain HTTP off loopback; kestrin-cli publish, withdraw, access-codes and
// qrcode against it, and the published lessons being the project's.
#include "support/run_command.h"
#include "support/scratch_folder.h"
#include "support/server_process.h"

#include "editing/open_project.h"
#include "exchange/lookup_pages.h"
#include "exchange/publication.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <regex>

namespace kestrin::testing {
namespace {

struct School {
    std::string code, password;
};

// regex_match needs the whole output to be exactly the two lines. If it does not match, m[1] and
// m[2] are empty strings and the school is returned anyway.
School AddSchool(const std::filesystem::path& data) {
    CommandRun run = RunCommand(std::string(KESTRIN_SERVER) + " --data " + data.string() + " add-school 砚川第一中学");
    std::smatch m;
    std::regex shape("school: ([a-z0-9]+)\npassword: (\\S+)\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(std::regex_match(run.out, m, shape)) << run.out;
    return {m[1], m[2]};
}

std::string Cli(const std::string& args) { return std::string(KESTRIN_CLI) + " " + args; }

TEST(ServerProgram, PublishesTheDemoSchoolFromTheCommandLine) {
    ScratchFolder folder;
    // publish saves the project with its new codes after a backup: into the scratch folder.
    setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
    School school = AddSchool(folder / "data");
    // Port 0 lets the system pick a free port; the listening line reports it, and it is parsed
    // next.
    ServerProcess server(KESTRIN_SERVER, folder / "data", "127.0.0.1:0");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(server.line(), m, std::regex("listening on (http://127\\.0\\.0\\.1:([0-9]+))")))
        << server.line();
    const std::string url = m[1];
    httplib::Client http("127.0.0.1", std::stoi(m[2]));
    // Before any publication the school's page is 404.
    EXPECT_EQ(http.Get(("/s/" + school.code + "/").c_str())->status, 404);

    const std::string project = (folder / "demo.qvtbx").string();
    CommandRun scheduled =
        RunCommand(Cli(std::string("schedule ") + KESTRIN_SAMPLES + "/demo.qvtbx -o " + project + " --seed 1"));
    ASSERT_TRUE(scheduled.code == 0 || scheduled.code == 5) << scheduled.err;
    const std::string target = " --server " + url + " --school " + school.code;
    // A wrong password must end with exit code 1 and a message saying so.
    CommandRun refused = RunCommand("KESTRIN_PASSWORD=wrong " + Cli("publish " + project + target));
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("密码不正确"), std::string::npos) << refused.err;

    CommandRun published = RunCommand("KESTRIN_PASSWORD=" + school.password + " " + Cli("publish " + project + target));
    ASSERT_EQ(published.code, 0) << published.err;

    // The codes given on publication were saved in the project.
    CommandRun codes = RunCommand(Cli("access-codes " + project));
    ASSERT_EQ(codes.code, 0) << codes.err;
    // At least one line of a name, a tab and six digits. Nothing on stderr means no code needs
    // renewing.
    EXPECT_TRUE(std::regex_search(codes.out, std::regex("^[^\t\n]+\t[0-9]{6}\n")));
    EXPECT_EQ(codes.err, "") << "nothing left to renew";

    // The slips name every teacher with the code the server checks.
    const std::string slips = (folder / "slips.html").string();
    ASSERT_EQ(RunCommand(Cli("code-slips " + project + target + " -o " + slips)).code, 0);
    std::ifstream slipFile(slips);
    std::string slipPage((std::istreambuf_iterator<char>(slipFile)), std::istreambuf_iterator<char>());
    // The first listed teacher's code must appear on the slips page.
    std::string firstLine = codes.out.substr(0, codes.out.find('\n'));
    EXPECT_NE(slipPage.find(firstLine.substr(firstLine.find('\t') + 1)), std::string::npos);
    EXPECT_NE(slipPage.find("data:image/png;base64,"), std::string::npos);

    // The look-up shows the project's own lessons, and a teacher's with the code.
    SchoolModel model;
    ASSERT_TRUE(LoadProject(model, project));
    // Builds the publication from the saved project. Every non-empty cell of the first class,
    // HTML-escaped, must appear on the served page.
    Publication pub = BuildPublication(model, "");
    const PublishedWeek& first = pub.classes.front();
    ASSERT_GT(model.FindClass(first.name)->timetable.count(), 0) << "a scheduled school";
    auto page = http.Get(("/s/" + school.code + "/class/" + UrlEncode(first.name)).c_str());
    ASSERT_EQ(page->status, 200);
    for (const auto& day : first.cells) {
        for (const auto& cell : day) {
            if (!cell.empty()) {
                EXPECT_NE(page->body.find(HtmlEscape(cell)), std::string::npos) << cell;
            }
        }
    }
    // The first teacher with the code access-codes listed.
    const std::string teacher = firstLine.substr(0, firstLine.find('\t'));
    const std::string code = firstLine.substr(firstLine.find('\t') + 1);
    auto week =
        http.Post(("/s/" + school.code + "/teacher").c_str(), httplib::Params{{"name", teacher}, {"code", code}});
    ASSERT_EQ(week->status, 200);
    EXPECT_NE(week->body.find("<title>" + teacher), std::string::npos);

    // Withdrawing takes the school page back to 404.
    CommandRun withdrawn = RunCommand("KESTRIN_PASSWORD=" + school.password + " " + Cli("publish --withdraw" + target));
    EXPECT_EQ(withdrawn.code, 0) << withdrawn.err;
    EXPECT_EQ(http.Get(("/s/" + school.code + "/").c_str())->status, 404);

    CommandRun qr = RunCommand(Cli("qrcode" + target + " -o " + (folder / "qr.png").string()));
    ASSERT_EQ(qr.code, 0) << qr.err;
    std::ifstream png(folder / "qr.png", std::ios::binary);
    std::string signature(8, '\0');
    png.read(signature.data(), 8);
    // The first eight bytes of every PNG file.
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");

    // A stop that returns 0 is the clean shutdown the test requires.
    EXPECT_EQ(server.stop(), 0);
}

TEST(ServerProgram, UnreachableServerIsAClearFailure) {
    ScratchFolder folder;
    CommandRun run = RunCommand("KESTRIN_PASSWORD=x " + Cli(std::string("publish ") + KESTRIN_SAMPLES +
                                                            "/demo.qvtbx --server http://127.0.0.1:1 --school abc"));
    // Nothing listens on loopback port 1, so publish must end with code 1 and say the server
    // cannot be reached.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("无法连接服务器"), std::string::npos) << run.err;
}

TEST(ServerProgram, PlainHttpStaysOnLoopback) {
    ScratchFolder folder;
    CommandRun run =
        RunCommand(std::string(KESTRIN_SERVER) + " --data " + folder.path().string() + " --listen 0.0.0.0:0");
    // Listening on every interface without the flag must fail with code 2 and name
    // --allow-plain-http.
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("--allow-plain-http"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kestrin::testing

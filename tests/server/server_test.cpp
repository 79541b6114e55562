// The look-up service over loopback, against SQLite and PostgreSQL alike:
// publishing with its roll-back and withdrawal, the look-up pages, the
// teacher's code and its attempt limit, tokens, and hostile requests.
#include "server_fixture.h"

#include "exchange/lookup_pages.h"
#include "server/auth.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kestrin::testing {
namespace {

// Class names hold non-ASCII characters and parentheses, so they are percent-encoded into the
// path.
std::string ClassPath(const std::string& school, const std::string& name) {
    return "/s/" + school + "/class/" + UrlEncode(name);
}

// Walks the publication history: the second publish replaces the first, a rollback restores it,
// and a withdrawal can itself be rolled back.
TEST_P(ServerTest, PublishReplaceRollBackAndWithdraw) {
    std::string token = login(password_);
    ASSERT_FALSE(token.empty());
    auto first = api("/api/publish", PublicationText(SmallPublication("语文")), token);
    ASSERT_EQ(first->status, 200) << first->body;
    EXPECT_NE(get(ClassPath(school_, "初一(1)班"))->body.find("语文"), std::string::npos);

    // After the replacement the class page must show only the new course; the next check makes
    // sure the old one is gone.
    ASSERT_EQ(api("/api/publish", PublicationText(SmallPublication("数学")), token)->status, 200);
    auto replaced = get(ClassPath(school_, "初一(1)班"));
    EXPECT_NE(replaced->body.find("数学"), std::string::npos);
    EXPECT_EQ(replaced->body.find("语文"), std::string::npos);

    // Rolling back goes to the one kept earlier publication, so the first course is served again.
    ASSERT_EQ(api("/api/rollback", "{}", token)->status, 200);
    EXPECT_NE(get(ClassPath(school_, "初一(1)班"))->body.find("语文"), std::string::npos);
    // Only one earlier publication is kept.
    EXPECT_EQ(api("/api/rollback", "{}", token)->status, 409);

    // Withdrawing makes the school page a 404 with a "not yet published" page, and it closes the
    // teacher look-up too.
    ASSERT_EQ(api("/api/withdraw", "{}", token)->status, 200);
    auto withdrawn = get(schoolPath());
    EXPECT_EQ(withdrawn->status, 404);
    EXPECT_NE(withdrawn->body.find("课表尚未发布"), std::string::npos);
    EXPECT_EQ(postTeacher("王芳", "123456")->status, 404);
    // A second withdrawal has nothing left to withdraw, so it is answered 409.
    EXPECT_EQ(api("/api/withdraw", "{}", token)->status, 409);
    // A withdrawal can be undone.
    ASSERT_EQ(api("/api/rollback", "{}", token)->status, 200);
    EXPECT_EQ(get(schoolPath())->status, 200);
}

// The school page lists grades and classes and a teacher form, but never a teacher's name or week.
TEST_P(ServerTest, SchoolPageListsGradesAndClassesButNoTeacherWeek) {
    ASSERT_EQ(api("/api/publish", PublicationText(SmallPublication()), login(password_))->status, 200);
    auto page = get(schoolPath());
    ASSERT_EQ(page->status, 200);
    for (const char* text : {"砚川第一中学", "初一", "初一(1)班", "初一(2)班", "action=\"teacher\""})
        EXPECT_NE(page->body.find(text), std::string::npos) << text;
    EXPECT_EQ(page->body.find("王芳"), std::string::npos);
    EXPECT_EQ(page->body.find("http://"), std::string::npos) << "no external resources";
    // The school path without its trailing slash is redirected with a 301 rather than served.
    EXPECT_EQ(get("/s/" + school_)->status, 301);

    auto week = get(ClassPath(school_, "初一(2)班"));
    ASSERT_EQ(week->status, 200);
    EXPECT_NE(week->body.find("<title>初一(2)班 课表"), std::string::npos);
    EXPECT_NE(week->body.find("英语\n李雷"), std::string::npos);
    // A well-formed class name that is not in the publication gets a 404, not a 400.
    EXPECT_EQ(get(ClassPath(school_, "初三(9)班"))->status, 404);
}

// A teacher's week is shown only for a matching name and code, and the page links a calendar feed
// that needs its key.
TEST_P(ServerTest, TeacherSeesTheWeekOnlyWithTheRightCode) {
    ASSERT_EQ(api("/api/publish", PublicationText(SmallPublication()), login(password_))->status, 200);
    auto right = postTeacher("王芳", "123456");
    ASSERT_EQ(right->status, 200);
    EXPECT_NE(right->body.find("<title>王芳 的课表"), std::string::npos);
    EXPECT_NE(right->body.find("语文\n初一(1)班"), std::string::npos);
    // The fixture clock falls on a school day, so the page marks today's column.
    EXPECT_NE(right->body.find("class=\"today\""), std::string::npos);

    // The calendar feed linked from the page, and only with its key.
    std::size_t at = right->body.find("teacher.ics?");
    ASSERT_NE(at, std::string::npos);
    // Cuts the link from "teacher.ics?" up to the closing quote of the attribute.
    std::string link = right->body.substr(at, right->body.find('"', at) - at);
    // The page escapes the query separator as &amp;; the first one is turned back into & before
    // the link is requested.
    link.replace(link.find("&amp;"), 5, "&");
    auto feed = get(schoolPath() + link);
    ASSERT_EQ(feed->status, 200);
    EXPECT_NE(feed->body.find("BEGIN:VEVENT"), std::string::npos);
    EXPECT_NE(feed->body.find("RRULE:FREQ=WEEKLY;BYDAY=MO"), std::string::npos);
    // The same feed with a wrong key is refused with a 403.
    EXPECT_EQ(get(schoolPath() + "teacher.ics?name=" + UrlEncode("王芳") + "&key=00")->status, 403);

    // A wrong code, an empty code and an unknown teacher all get the same 403, and none of them
    // shows the week.
    for (auto [name, code] : {std::pair{"王芳", "654321"}, {"王芳", ""}, {"张三", "123456"}}) {
        auto wrong = postTeacher(name, code);
        EXPECT_EQ(wrong->status, 403) << name << code;
        EXPECT_EQ(wrong->body.find("初一(1)班"), std::string::npos);
    }
    // Nowhere is a code kept in clear.
    auto stored = storage_->currentPublication(school_);
    ASSERT_TRUE(stored);
    // The stored publication must not contain the plain code that was published.
    EXPECT_EQ(stored->body.find("123456"), std::string::npos);
}

// Ten wrong codes lock both the teacher and the address for 60 minutes, counted on the fixture
// clock.
TEST_P(ServerTest, FailedAttemptsAreLimitedPerTeacherAndPerAddress) {
    ASSERT_EQ(api("/api/publish", PublicationText(SmallPublication()), login(password_))->status, 200);
    // Each of the ten failures is a plain 403, and the limit starts after them.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(postTeacher("王芳", "000000")->status, 403) << i;
    // Once locked, even the right code gets a 429 and the minutes left.
    auto limited = postTeacher("王芳", "123456");
    EXPECT_EQ(limited->status, 429);
    EXPECT_NE(limited->body.find("60 分钟后再试"), std::string::npos);
    // The address is limited too: another teacher from it waits as well.
    EXPECT_EQ(postTeacher("李雷", "654321")->status, 429);

    // Half the lock has passed, so the page now says 30 minutes; after another 30 the right code
    // works again.
    now_ += 30 * 60;
    EXPECT_NE(postTeacher("王芳", "123456")->body.find("30 分钟后再试"), std::string::npos);
    now_ += 30 * 60;
    EXPECT_EQ(postTeacher("王芳", "123456")->status, 200);
}

// Publishing and withdrawing need a token from a successful login that has not expired.
TEST_P(ServerTest, WritesNeedAValidToken) {
    const std::string body = PublicationText(SmallPublication());
    EXPECT_EQ(login("wrong-password"), "");
    EXPECT_EQ(api("/api/publish", body, "")->status, 401);
    // A well-formed token that was never issued is refused just like a missing one.
    EXPECT_EQ(api("/api/publish", body, server::NewToken())->status, 401);
    std::string token = login(password_);
    // The token lives kTokenSeconds (600) seconds, so 601 seconds later it has expired.
    now_ += kTokenSeconds + 1;
    EXPECT_EQ(api("/api/publish", body, token)->status, 401);
    EXPECT_EQ(api("/api/withdraw", "{}", token)->status, 401);
    // None of the refused writes may leave a publication behind.
    EXPECT_FALSE(storage_->currentVersion(school_));
}

// Sends the head of a request and half its body, then hangs up.
void SendCutOffPublish(int port, const std::string& token, const std::string& body) {
    // Uses a raw socket because the HTTP client always sends the whole body.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    std::string head = "POST /api/publish HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                       "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\n\r\n" + body.substr(0, body.size() / 2);
    ASSERT_EQ(send(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    close(fd);
}

TEST_P(ServerTest, ACutOffPublicationLeavesThePreviousOneServed) {
    std::string token = login(password_);
    ASSERT_EQ(api("/api/publish", PublicationText(SmallPublication("语文")), token)->status, 200);
    auto before = storage_->currentPublication(school_);
    SendCutOffPublish(port_, token, PublicationText(SmallPublication("数学")));
    // The server has read what came and dropped it; the next request is answered after it.
    EXPECT_EQ(get(schoolPath())->status, 200);
    auto after = storage_->currentPublication(school_);
    ASSERT_TRUE(after);
    // The version is unchanged, so nothing from the partial upload was stored.
    EXPECT_EQ(after->version, before->version);
    EXPECT_NE(get(ClassPath(school_, "初一(1)班"))->body.find("语文"), std::string::npos);
}

TEST_P(ServerTest, HostilePublicationsAreRefusedAndNothingIsStored) {
    std::string token = login(password_);
    auto valid = PublicationToJson(SmallPublication());
    // Copies the valid JSON, applies one change to the copy, and dumps it, so each case differs
    // from a good publication in one way only.
    auto with = [&](auto change) {
        auto j = valid;
        change(j);
        return j.dump();
    };
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // The oversized body is 2 << 20 = 2 MiB against the fixture's 1 << 20 limit, so it gets 413;
    // every other case gets 400.
    const Case cases[] = {
        {"oversized", std::string(2 << 20, ' '), 413},
        {"malformed JSON", "{\"format\":1,", 400},
        {"not an object", "[1,2,3]", 400},
        {"unknown format", with([](auto& j) { j["format"] = 99; }), 400},
        {"too many days", with([](auto& j) { j["week"]["days"] = 8; }), 400},
        {"cells not matching the week", with([](auto& j) { j["classes"][0]["cells"].erase(0); }), 400},
        {"path-like class name", with([](auto& j) { j["classes"][0]["name"] = "../../etc"; }), 400},
        {"separator in a teacher's name", with([](auto& j) { j["teachers"][0]["name"] = "a/b"; }), 400},
        {"SQL in a name", with([](auto& j) { j["classes"][0]["name"] = "x'); DROP TABLE schools; --"; }), 400},
        {"markup in a name", with([](auto& j) { j["teachers"][0]["name"] = "<script>"; }), 400},
        {"teacher without a six-digit code", with([](auto& j) { j["teachers"][0]["code"] = "12345"; }), 400},
        {"the same class twice", with([](auto& j) { j["classes"][1]["name"] = j["classes"][0]["name"]; }), 400},
        {"a number for a cell", with([](auto& j) { j["classes"][0]["cells"][0][0] = 7; }), 400},
    };
    for (const auto& c : cases) {
        auto res = api("/api/publish", c.body, token);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what;
        // Every refused case is checked to have stored no version at all.
        EXPECT_FALSE(storage_->currentVersion(school_)) << c.what;
    }
    // The school row is still there after the case that carries SQL in a name.
    EXPECT_TRUE(storage_->findSchool(school_));
}

// Bad look-ups get plain 400 or 404 pages: path tricks, quotes in names, and bad login bodies.
TEST_P(ServerTest, HostileLookUpsGetPlainPages) {
    ASSERT_EQ(api("/api/publish", PublicationText(SmallPublication()), login(password_))->status, 200);
    auto unknown = get("/s/zzzzzzzz/");
    EXPECT_EQ(unknown->status, 404);
    EXPECT_NE(unknown->body.find("找不到学校"), std::string::npos);
    // %2E%2E decodes to ".." and %2F to "/", so the class name is refused after decoding.
    EXPECT_EQ(get("/s/" + school_ + "/class/%2E%2E")->status, 400);
    EXPECT_EQ(get("/s/" + school_ + "/class/a%2Fb")->status, 400);
    EXPECT_EQ(get("/s/" + school_ + "/class/" + UrlEncode("x' OR '1'='1"))->status, 400);
    // A quote in the school code is simply an unknown school, so the answer is 404 and not 400.
    EXPECT_EQ(get("/s/' OR 1=1 --/")->status, 404);
    EXPECT_EQ(postTeacher("王芳' OR '1'='1", "123456")->status, 400);
    nlohmann::json injection = {{"school", "' OR 1=1 --"}, {"password", "x"}};
    // A login naming a school that does not exist gets 401; a body that is not JSON gets 400.
    EXPECT_EQ(client_->Post("/api/login", injection.dump(), "application/json")->status, 401);
    EXPECT_EQ(client_->Post("/api/login", "not json", "application/json")->status, 400);
}

// The master view is sent through a form with the school password; a wrong password gets 403.
TEST_P(ServerTest, TheMasterViewNeedsTheSchoolPassword) {
    ASSERT_EQ(api("/api/publish", PublicationText(SmallPublication()), login(password_))->status, 200);
    auto path = schoolPath() + "master";
    EXPECT_EQ(client_->Post(path.c_str(), httplib::Params{{"password", "nope"}})->status, 403);
    auto master = client_->Post(path.c_str(), httplib::Params{{"password", password_}});
    ASSERT_EQ(master->status, 200);
    EXPECT_NE(master->body.find("初一(2)班"), std::string::npos);
}

// Each test runs once per storage, and the parameter becomes the test name's suffix. The
// PostgreSQL runs skip when no database is configured.
INSTANTIATE_TEST_SUITE_P(Storage, ServerTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kestrin::testing

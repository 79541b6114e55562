/*
 * Serves the officers' JSON API and the readers' HTML look-up pages for each school's published
 * timetable, through the routes set in mount. Officers trade the school code and password for a
 * bearer token, and only the token's digest is stored as a session. Publish, rollback and withdraw
 * find the school from that token through officerSchool. Reader pages go through served, which
 * parses the school's current publication once per stored version and shares it from a
 * mutex-guarded cache. Teacher and student look-ups check a code against the hashed code in the
 * publication and count failures in lookups_ per person and per address. logins_ counts failed
 * passwords per address for both the API login and the master page.
 */
#include "server/lookup_service.h"

#include "exchange/lookup_pages.h"
#include "server/auth.h"
#include "server/form_fields.h"
#include "server/week_calendar.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <ctime>

namespace kestrin::server {

namespace {

using nlohmann::json;

constexpr const char* kHtml = "text/html; charset=utf-8";
// The school code is 1 to 32 lowercase letters or digits and is req.matches[1] in every route
// built from it. The class route adds the class name as matches[2].
constexpr const char* kSchoolPath = R"(/s/([a-z0-9]{1,32}))";

void JsonAnswer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

void JsonError(httplib::Response& res, int status, const std::string& reason) {
    JsonAnswer(res, status, {{"error", reason}});
}

void HtmlAnswer(httplib::Response& res, int status, const std::string& html) {
    res.status = status;
    res.set_content(html, kHtml);
}

// The message page links back to "./", which is the school page for routes directly under
// /s/CODE/.
void Message(httplib::Response& res, int status, const std::string& title, const std::string& text) {
    HtmlAnswer(res, status, MessagePage(title, text, "./"));
}

// Today's weekday (1 Monday .. 7 Sunday) in the server's local time.
int Weekday(std::int64_t now) {
    std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_wday counts Sunday as 0, so Sunday maps to 7 and the other days keep their number
    // (Wednesday is 3 either way).
    return tm.tm_wday == 0 ? 7 : tm.tm_wday;
}

std::string WaitText(std::int64_t seconds) {
    // Rounds up so a short wait never reads as zero minutes: 61 s gives (61+59)/60 = 2, and 60 s
    // gives 1.
    std::int64_t minutes = (seconds + 59) / 60;
    return "查询失败次数过多，请在 " + std::to_string(minutes) + " 分钟后再试。";
}

// A hash to verify against when the name is unknown, so that a wrong name
// takes as long as a wrong code.
const std::string& DecoyHash() {
    // Hashed once, on first use, and kept for the life of the process.
    static const std::string hash = HashAccessCode("000000");
    return hash;
}

}  // namespace

LookupService::LookupService(Storage& storage, ServiceOptions options)
    : storage_(storage),
      options_(std::move(options)),
      lookups_(options_.maxFailures, options_.failureWindowSeconds),
      logins_(options_.maxFailures, options_.failureWindowSeconds) {
    // Without a clock from the caller, the wall clock is used. Both limiters get the same failure
    // count and window but keep separate tallies.
    if (!options_.now) options_.now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

void LookupService::mount(httplib::Server& server) {
    // The limit is a single server setting, so a later mount that sets it again replaces this
    // value.
    server.set_payload_max_length(options_.maxBodyBytes);
    server.set_default_headers({
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'unsafe-inline'; img-src data:; form-action 'self'; base-uri 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    });
    // Any exception that escapes a handler becomes the plain 500 page, and no detail of the
    // exception is shown.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Message(res, 500, "服务器出错", "服务器暂时无法处理这个请求，请稍后再试。");
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Handlers that already wrote a body keep it. Only empty error answers, such as routing
        // misses or a body the server refused as too large, get a page here.
        if (!res.body.empty()) return;
        if (res.status == 413)
            Message(res, 413, "内容过大", "发送的内容超过了服务器允许的大小。");
        else if (res.status == 404)
            Message(res, 404, "找不到页面", "这个地址没有页面，请核对排课老师给出的查询地址。");
        else if (res.status >= 400)
            Message(res, res.status, "请求无效", "服务器无法处理这个请求。");
    });
    // Turns a member handler into a callable bound to this service, so the service must outlive
    // the server's use of the routes.
    auto bind = [this](void (LookupService::*handler)(const httplib::Request&, httplib::Response&)) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) { (this->*handler)(req, res); };
    };
    server.Post("/api/login", bind(&LookupService::login));
    server.Post("/api/publish", bind(&LookupService::publish));
    server.Post("/api/rollback", bind(&LookupService::rollback));
    server.Post("/api/withdraw", bind(&LookupService::withdraw));
    std::string school = kSchoolPath;
    // Redirects /s/CODE to /s/CODE/ so that the pages' relative links "./" and "../" resolve under
    // the school.
    server.Get(school,
               [](const httplib::Request& req, httplib::Response& res) { res.set_redirect(req.path + "/", 301); });
    server.Get(school + "/", bind(&LookupService::schoolPage));
    server.Get(school + "/class/(.+)", bind(&LookupService::classPage));
    server.Post(school + "/teacher", bind(&LookupService::teacherPage));
    // Look-ups are POST forms. A GET of the same address, such as a reload of the result, goes
    // back to the school page.
    server.Get(school + "/teacher",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("./", 303); });
    // The dot is escaped because the pattern is a regular expression. The feed carries the name
    // and key as query parameters.
    server.Get(school + "/teacher\\.ics", bind(&LookupService::teacherCalendar));
    server.Post(school + "/student", bind(&LookupService::studentPage));
    server.Get(school + "/student",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("./", 303); });
    server.Get(school + "/master", bind(&LookupService::masterPage));
    // GET shows the password form and POST checks it; masterPage tells the two apart by method.
    server.Post(school + "/master", bind(&LookupService::masterPage));
}

void LookupService::login(const httplib::Request& req, httplib::Response& res) {
    // Parses without throwing. Malformed JSON yields a discarded value, which fails is_object and
    // gets 400.
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("school") || !body["school"].is_string() || !body.contains("password") ||
        !body["password"].is_string())
        return JsonError(res, 400, "登录请求格式不正确");
    std::string code = body["school"];
    std::string password = body["password"];
    // Counted per client address only. masterPage uses the same key with logins_, so failures in
    // either place add to one count.
    std::string key = "login\n" + req.remote_addr;
    if (std::int64_t wait = logins_.waitSeconds(key, now()); wait > 0)
        return JsonError(res, 429, "登录失败次数过多，请在 " + std::to_string((wait + 59) / 60) + " 分钟后再试");
    // Codes longer than 32 bytes are never looked up and count as a failure, like an unknown code.
    auto school = code.size() <= 32 ? storage_.findSchool(code) : std::nullopt;
    // An unknown school and a wrong password give the same 401 and both add a failure, so the
    // answer does not tell which was wrong.
    if (!school || !VerifySecret(school->passwordHash, password)) {
        logins_.recordFailure(key, now());
        return JsonError(res, 401, "学校代码或密码不正确");
    }
    std::string token = NewToken();
    // Only the digest is stored, with an expiry tokenSeconds from now. The plain token is returned
    // once here and later checked by digest in officerSchool.
    storage_.addSession(TokenDigest(token), school->code, now() + options_.tokenSeconds);
    JsonAnswer(res, 200, {{"token", token}, {"expiresIn", options_.tokenSeconds}, {"school", school->name}});
}

std::optional<std::string> LookupService::officerSchool(const httplib::Request& req, httplib::Response& res) {
    std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    // The header must be longer than "Bearer ", so an empty token is turned away before any
    // lookup. An unknown or expired digest falls through to the same 401.
    if (header.size() > kBearer.size() && header.compare(0, kBearer.size(), kBearer) == 0) {
        if (auto school = storage_.sessionSchool(TokenDigest(header.substr(kBearer.size())), now())) return school;
    }
    JsonError(res, 401, "登录已过期，请重新登录");
    return std::nullopt;
}

void LookupService::publish(const httplib::Request& req, httplib::Response& res) {
    auto school = officerSchool(req, res);
    if (!school) return;
    Publication pub;
    // A publication that fails to parse is refused with the parser's reason before any code is
    // checked.
    if (Result r = ParsePublication(req.body, pub); !r) return JsonError(res, 400, r.reason());
    // Each six-digit code is replaced by its hash before storing, so the stored text holds no
    // plain codes. The first bad code rejects the whole publication and nothing is stored.
    for (auto& teacher : pub.teachers) {
        if (!IsAccessCode(teacher.accessCode)) return JsonError(res, 400, teacher.name + "：查询码不是六位数字");
        teacher.accessCode = HashAccessCode(teacher.accessCode);
    }
    for (auto& student : pub.students) {
        if (!IsAccessCode(student.accessCode))
            return JsonError(res, 400, "学号" + student.name + "：查询码不是六位数字");
        student.accessCode = HashAccessCode(student.accessCode);
    }
    storage_.publish(*school, PublicationText(pub), now());
    JsonAnswer(res, 200, {{"url", "/s/" + *school + "/"}});
}

void LookupService::rollback(const httplib::Request& req, httplib::Response& res) {
    auto school = officerSchool(req, res);
    if (!school) return;
    // Gives 409 when storage has no earlier publication to go back to.
    if (!storage_.rollback(*school)) return JsonError(res, 409, "没有可以恢复的上一次发布");
    JsonAnswer(res, 200, {{"url", "/s/" + *school + "/"}});
}

void LookupService::withdraw(const httplib::Request& req, httplib::Response& res) {
    auto school = officerSchool(req, res);
    if (!school) return;
    if (!storage_.withdraw(*school)) return JsonError(res, 409, "当前没有已发布的课表");
    JsonAnswer(res, 200, json::object());
}

std::shared_ptr<const Publication> LookupService::served(const std::string& school, httplib::Response& res) {
    // The school must exist and have a current version. A cached entry of that same version is
    // returned without reading or parsing the stored body.
    if (!storage_.findSchool(school)) {
        Message(res, 404, "找不到学校", "没有这个学校代码。请核对排课老师给出的查询地址或二维码。");
        return nullptr;
    }
    auto version = storage_.currentVersion(school);
    if (!version) {
        Message(res, 404, "课表尚未发布", "这所学校目前没有发布课表。请等排课老师发布后再来查询。");
        return nullptr;
    }
    {
        std::lock_guard lock(cacheMutex_);
        auto it = cache_.find(school);
        if (it != cache_.end() && it->second.version == *version) return it->second.publication;
    }
    // The version cached is the one read along with the body, not the one checked above. Parsing
    // runs outside the lock, so concurrent requests may each parse, and the last one to store
    // wins.
    auto stored = storage_.currentPublication(school);
    auto pub = std::make_shared<Publication>();
    // A stored body that no longer parses is answered like an unpublished timetable.
    if (!stored || !ParsePublication(stored->body, *pub)) {
        Message(res, 404, "课表尚未发布", "这所学校目前没有发布课表。请等排课老师发布后再来查询。");
        return nullptr;
    }
    std::lock_guard lock(cacheMutex_);
    cache_[school] = {stored->version, pub};
    return pub;
}

void LookupService::schoolPage(const httplib::Request& req, httplib::Response& res) {
    auto pub = served(req.matches[1], res);
    if (!pub) return;
    res.set_header("Cache-Control", "no-cache");
    HtmlAnswer(res, 200, SchoolPage(*pub, PageLinks{}));
}

void LookupService::classPage(const httplib::Request& req, httplib::Response& res) {
    std::string name = req.matches[2];
    // The name is checked before the school is looked up. This page sits one level deeper, so its
    // messages link back to "../".
    if (!IsPlainName(name)) return HtmlAnswer(res, 400, MessagePage("班级名称无效", "这个班级名称无效。", "../"));
    auto pub = served(req.matches[1], res);
    if (!pub) return;
    const PublishedWeek* week = pub->findClass(name);
    if (!week) return HtmlAnswer(res, 404, MessagePage("找不到班级", "本次发布的课表中没有这个班级。", "../"));
    res.set_header("Cache-Control", "no-cache");
    HtmlAnswer(res, 200, WeekPage(*pub, name + " 课表", *week, Weekday(now()), "../", ""));
}

bool LookupService::mustWait(const std::string& teacherKey, const std::string& addressKey, httplib::Response& res) {
    // Both waits are read and the longer one decides. A blocked address is therefore refused for
    // every name it tries, and a blocked name is refused from every address.
    std::int64_t wait = std::max(lookups_.waitSeconds(teacherKey, now()), lookups_.waitSeconds(addressKey, now()));
    if (wait <= 0) return false;
    res.set_header("Retry-After", std::to_string(wait));
    Message(res, 429, "请稍后再试", WaitText(wait));
    return true;
}

void LookupService::teacherPage(const httplib::Request& req, httplib::Response& res) {
    std::string school = req.matches[1];
    auto fields = ParseFormFields(req.body);
    std::string name = fields["name"];
    std::string code = fields["code"];
    // Bad names and codes over 32 bytes are turned away without counting a failure.
    if (!IsPlainName(name) || code.size() > 32)
        return Message(res, 400, "请填写姓名和查询码", "请填写您的姓名和六位数字的查询码。");
    // Keys include the school, so the same teacher name at two schools is limited separately. The
    // newlines keep the parts from running together.
    std::string teacherKey = "teacher\n" + school + "\n" + name;
    std::string addressKey = "address\n" + req.remote_addr;
    if (mustWait(teacherKey, addressKey, res)) return;
    // The wait is checked before the publication is read, so a refused request costs no lookup.
    auto pub = served(school, res);
    if (!pub) return;
    const PublishedWeek* week = pub->findTeacher(name);
    // VerifySecret runs even for an unknown name, against the decoy hash, and only then is week
    // checked. An unknown name and a wrong code therefore take about the same time and get the
    // same 403.
    bool right = VerifySecret(week ? week->accessCode : DecoyHash(), code) && week;
    if (!right) {
        // A failure counts against both the name and the address.
        lookups_.recordFailure(teacherKey, now());
        lookups_.recordFailure(addressKey, now());
        return Message(res, 403, "姓名或查询码不正确",
                       "姓名或查询码不正确。请核对排课老师发给您的六位查询码；忘记时请向排课老师索取。");
    }
    // The feed key comes from the name and the stored hashed code, so publishing a new code makes
    // older calendar links fail. "&amp;" is the escaped ampersand inside the HTML attribute.
    std::string feed = "teacher.ics?name=" + UrlEncode(name) + "&amp;key=" + FeedKey(name, week->accessCode);
    std::string extra = "<p><a href=\"" + feed + "\" download=\"" + HtmlEscape(name) +
                        ".ics\">下载日历文件 (iCalendar)</a>，或在手机日历中订阅此链接。</p>";
    HtmlAnswer(res, 200, WeekPage(*pub, name + " 的课表", *week, Weekday(now()), "./", extra));
}

void LookupService::studentPage(const httplib::Request& req, httplib::Response& res) {
    std::string school = req.matches[1];
    auto fields = ParseFormFields(req.body);
    std::string id = fields["id"];
    std::string code = fields["code"];
    // Unlike the teacher form, the id is also held to 32 bytes before its key is built.
    if (!IsPlainName(id) || id.size() > 32 || code.size() > 32)
        return Message(res, 400, "请填写学号和查询码", "请填写你的学号和六位数字的查询码。");
    std::string studentKey = "student\n" + school + "\n" + id;
    std::string addressKey = "address\n" + req.remote_addr;
    if (mustWait(studentKey, addressKey, res)) return;
    auto pub = served(school, res);
    if (!pub) return;
    const PublishedWeek* week = pub->findStudent(id);
    bool right = VerifySecret(week ? week->accessCode : DecoyHash(), code) && week;
    if (!right) {
        lookups_.recordFailure(studentKey, now());
        lookups_.recordFailure(addressKey, now());
        return Message(res, 403, "学号或查询码不正确",
                       "学号或查询码不正确。请核对发给你的六位查询码；忘记时请向班主任或排课老师索取。");
    }
    // Shows the person's name with the 学号 in brackets when the publication has a name, otherwise
    // only the 学号.
    const std::string title = (week->person.empty() ? id : week->person + "（" + id + "）") + " 的课表";
    const std::string extra = week->grade.empty() ? std::string()
                                                  : "<p class=\"note\">行政班：" + HtmlEscape(week->grade) +
                                                        "；走班的节次写的是你的教学班、任课教师和教室。</p>";
    HtmlAnswer(res, 200, WeekPage(*pub, title, *week, Weekday(now()), "./", extra));
}

void LookupService::teacherCalendar(const httplib::Request& req, httplib::Response& res) {
    // Name and key come from the query string of the link built in teacherPage. Failures here are
    // not counted in lookups_.
    std::string name = req.get_param_value("name");
    std::string key = req.get_param_value("key");
    if (!IsPlainName(name)) return Message(res, 400, "链接无效", "这个日历链接无效。");
    auto pub = served(req.matches[1], res);
    if (!pub) return;
    const PublishedWeek* week = pub->findTeacher(name);
    // An unknown name and a wrong key both give the same 403.
    if (!week || !SameText(FeedKey(name, week->accessCode), key))
        return Message(res, 403, "链接已失效", "这个日历链接已失效，请重新查询课表后再订阅。");
    res.set_header("Content-Disposition", "attachment; filename=\"timetable.ics\"");
    // The calendar covers the week from MondayOf(now()), and the request's Host header is passed
    // on to WeekCalendar.
    res.set_content(WeekCalendar(*pub, *week, MondayOf(now()), req.get_header_value("Host")),
                    "text/calendar; charset=utf-8");
}

void LookupService::masterPage(const httplib::Request& req, httplib::Response& res) {
    std::string school = req.matches[1];
    static const std::string form =
        "<form method=\"post\" action=\"master\"><label>排课老师密码 <input type=\"password\" name=\"password\" "
        "required></label><button type=\"submit\">查看总课表</button></form>";
    // A GET only shows the password form.
    if (req.method != "POST")
        return HtmlAnswer(res, 200, MessagePage("总课表", "总课表只给排课老师查看，请输入学校密码。", "./", form));
    auto fields = ParseFormFields(req.body);
    std::string key = "login\n" + req.remote_addr;
    if (std::int64_t wait = logins_.waitSeconds(key, now()); wait > 0)
        return Message(res, 429, "请稍后再试", WaitText(wait));
    // An unknown school gets the same 403 as a wrong password and also counts as a failure.
    auto record = storage_.findSchool(school);
    if (!record || !VerifySecret(record->passwordHash, fields["password"])) {
        logins_.recordFailure(key, now());
        return Message(res, 403, "密码不正确", "学校密码不正确。");
    }
    auto pub = served(school, res);
    if (!pub) return;
    HtmlAnswer(res, 200, MasterPage(*pub));
}

}  // namespace kestrin::server

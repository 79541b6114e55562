/*
 * Starts one look-up service per test on a loopback port and gives tests helpers to reach it.
 * SetUp picks the storage from the test parameter, builds the service with a clock read from now_,
 * and mounts its routes and those of mountMore before binding. It then serves on a background
 * thread and registers one school whose plain password stays in the fixture for logging in. The
 * helpers wrap the one client: login posts JSON, api adds a bearer token, and the teacher and
 * student posts send forms under schoolPath(). TearDown stops the server so that its thread can be
 * joined.
 */
#include "server_fixture.h"

#include "server/auth.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace kestrin::testing {

void ServerTest::SetUp() {
    ASSERT_TRUE(server::InitSecrets());
    // Any parameter other than "postgresql" uses SQLite in the scratch folder, so each test starts
    // on an empty database.
    if (GetParam() == "postgresql") {
        const char* url = std::getenv("KESTRIN_TEST_POSTGRES");
        if (!url || !*url)
            GTEST_SKIP() << "no PostgreSQL: KESTRIN_TEST_POSTGRES is not set (tests/server/with_postgres.sh sets it)";
        storage_ = server::OpenPostgresStorage(url);
    } else {
        storage_ = server::OpenSqliteStorage(folder_.path());
    }
    server::ServiceOptions options;
    options.tokenSeconds = kTokenSeconds;
    options.maxBodyBytes = 1 << 20;
    // The server thread calls this clock, so it reads the atomic; a test that advances now_ is
    // seen by the next request.
    options.now = [this] { return now_.load(); };
    service_ = std::make_unique<server::LookupService>(*storage_, options);
    service_->mount(http_);
    // Extra routes must be added here, before bind and listen, which happen in the two steps
    // below.
    mountMore(http_);
    port_ = http_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // listen_after_bind blocks until http_.stop(), so serving runs on its own thread and the test
    // thread stays free to send requests.
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    addSchool();
}

void ServerTest::TearDown() {
    http_.stop();
    // A skip or failed assertion in SetUp returns before the thread starts, so join is called only
    // when a thread exists.
    if (thread_.joinable()) thread_.join();
}

void ServerTest::addSchool() {
    school_ = server::NewSchoolCode();
    password_ = server::NewPassword();
    // The storage gets only the hash; the plain password_ is kept so that tests can log in with
    // it.
    ASSERT_TRUE(storage_->addSchool({school_, "砚川第一中学", server::HashPassword(password_)}));
}

std::string ServerTest::login(const std::string& password) {
    nlohmann::json body = {{"school", school_}, {"password", password}};
    auto res = client_->Post("/api/login", body.dump(), "application/json");
    // Any failed or refused login gives an empty token, which tests compare against or pass on to
    // get a 401.
    if (!res || res->status != 200) return {};
    return nlohmann::json::parse(res->body)["token"];
}

httplib::Result ServerTest::api(const std::string& path, const std::string& body, const std::string& token) {
    httplib::Headers headers;
    // With an empty token no Authorization header is sent at all, which is how tests reach the
    // missing-token case.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return client_->Post(path.c_str(), headers, body, "application/json");
}

httplib::Result ServerTest::postTeacher(const std::string& name, const std::string& code) {
    httplib::Params form{{"name", name}, {"code", code}};
    // The teacher and student pages take a form body, not JSON, and the path is relative to this
    // school.
    return client_->Post((schoolPath() + "teacher").c_str(), form);
}

httplib::Result ServerTest::postStudent(const std::string& id, const std::string& code) {
    httplib::Params form{{"id", id}, {"code", code}};
    return client_->Post((schoolPath() + "student").c_str(), form);
}

httplib::Result ServerTest::get(const std::string& path) { return client_->Get(path.c_str()); }

}  // namespace kestrin::testing

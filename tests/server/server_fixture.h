// A look-up service on a loopback port with its own storage (SQLite in a
// scratch folder, or the PostgreSQL of KESTRIN_TEST_POSTGRES) and a clock the
// test moves on; one registered school and a small published school.
#pragma once

#include "exchange/publication.h"
#include "server/lookup_service.h"
#include "server/storage.h"
#include "support/scratch_folder.h"
#include "support/small_publication.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace kestrin::testing {

class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Further services on the same server, mounted before it listens.
    virtual void mountMore(httplib::Server&) {}

    // A new school in the storage; its code and password.
    void addSchool();
    std::string login(const std::string& password);
    // POSTs a JSON body to an /api/ path with the token.
    httplib::Result api(const std::string& path, const std::string& body, const std::string& token);
    httplib::Result postTeacher(const std::string& name, const std::string& code);
    httplib::Result postStudent(const std::string& id, const std::string& code);
    httplib::Result get(const std::string& path);
    std::string schoolPath() const { return "/s/" + school_ + "/"; }

    static constexpr std::int64_t kTokenSeconds = 600;
    ScratchFolder folder_;
    std::unique_ptr<server::Storage> storage_;
    // A Monday noon, so that today is a school day.
    std::atomic<std::int64_t> now_{1'765'800'000};
    std::unique_ptr<server::LookupService> service_;
    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
    std::string school_, password_;
};

}  // namespace kestrin::testing

// Copies of the project and update packages on the school's server, over
// loopback against SQLite and PostgreSQL alike: upload, list and download
// through the desktop's client, the quota, damaged and cut-off uploads,
// expired tokens, another school's copies, hostile requests, the keeping
// rule, and the update check with its hash.
#include "server_fixture.h"

#include "cloud/copies_client.h"
#include "cloud/package_version.h"
#include "cloud/sha256.h"
#include "cloud/update_client.h"
#include "cloud/upload_after_save.h"
#include "exchange/lookup_pages.h"
#include "persist/project_archive.h"
#include "server/auth.h"
#include "server/copy_keeping.h"
#include "server/copy_service.h"
#include "server/update_service.h"
#include "support/fixed_clock.h"
#include "support/school_builder.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>

namespace kestrin::testing {
namespace {

using cloud::CopiesClient;

// Project bytes as a real file has them: binary, with NULs.
std::string ProjectBytes(char fill, std::size_t size) {
    std::string bytes(size, fill);
    bytes[0] = '\0';
    bytes[size / 2] = '\xff';
    return bytes;
}

// Fixture run once per storage name given to INSTANTIATE_TEST_SUITE_P below. It adds the copy and
// update services to the fixture's HTTP server, so every request in these tests goes over loopback
// to one server.
class CopiesTest : public ServerTest {
protected:
    void mountMore(httplib::Server& http) override {
        server::CopyOptions options;
        // 64 * 1024 = 65536 bytes is the largest single copy;
        // HostileUploadsAreRefusedAndNothingKept sends 65 * 1024 = 66560 bytes to get 413.
        options.maxCopyBytes = 64 * 1024;
        // 1 << 20 = 1048576 bytes per school unless storage sets another quota. After a 3000-byte
        // copy, 1048576 - 3000 = 1045576 are left, which the first test checks.
        options.defaultQuotaBytes = 1 << 20;
        // The lambda reads now_ on every call, so a test that advances now_ (now_ += 60) moves the
        // server's clock for uploads, token expiry and keeping.
        options.now = [this] { return now_.load(); };
        copies_ = std::make_unique<server::CopyService>(*storage_, options);
        copies_->mount(http);
        // The updates folder is made before the service is built, so it exists even while no
        // package has been dropped.
        std::filesystem::create_directories(folder_.path() / "updates");
        updates_ = std::make_unique<server::UpdateService>(folder_.path() / "updates");
        updates_->mount(http);
    }

    cloud::ServerConnection connection() const { return {"http://127.0.0.1:" + std::to_string(port_), {}}; }

    // Uses EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT_*;
    // a failed login is recorded and the client is still returned.
    CopiesClient signedIn() {
        CopiesClient client(connection());
        EXPECT_TRUE(client.login(school_, password_));
        return client;
    }

    // Raw upload that bypasses CopiesClient, so a test can claim any hash or machine name. The
    // machine is URL-encoded, but sha goes into the query unchanged, so malformed hashes reach the
    // server as written.
    httplib::Result upload(const std::string& token, const std::string& bytes, const std::string& sha,
                           const std::string& machine = "office-pc") {
        std::string path = "/api/copies?sha256=" + sha + "&machine=" + UrlEncode(machine);
        return client_->Post(path.c_str(), {{"Authorization", "Bearer " + token}}, bytes, "application/octet-stream");
    }

    void dropPackage(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the file is whole before
        // the next request. Writing the same name again truncates it, which the tampered-package
        // step relies on.
        std::ofstream(folder_.path() / "updates" / name, std::ios::binary) << bytes;
    }

    std::unique_ptr<server::CopyService> copies_;
    std::unique_ptr<server::UpdateService> updates_;
};

TEST_P(CopiesTest, UploadListAndDownloadThroughTheClient) {
    CopiesClient client = signedIn();
    cloud::CopyInfo first, second;
    std::int64_t left = 0;
    // The non-ASCII machine name must come back unchanged from the list, checked below.
    ASSERT_TRUE(client.upload(ProjectBytes('a', 3000), "教务处电脑", first, left));
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(left, (1 << 20) - 3000);
    // Moves the server clock 60 seconds, so the second copy's time is exactly 60 later than the
    // first.
    now_ += 60;
    ASSERT_TRUE(client.upload(ProjectBytes('b', 5000), "laptop", second, left));
    // The quota counts every kept copy: 3000 + 5000 = 8000 bytes used.
    EXPECT_EQ(left, (1 << 20) - 8000);

    cloud::CopyList list;
    ASSERT_TRUE(client.list(list));
    ASSERT_EQ(list.copies.size(), 2u);
    EXPECT_EQ(list.copies[0].number, 2) << "newest first";
    EXPECT_EQ(list.copies[0].machine, "laptop");
    EXPECT_EQ(list.copies[1].machine, "教务处电脑");
    EXPECT_EQ(list.copies[1].time + 60, list.copies[0].time);
    EXPECT_EQ(list.copies[1].sha256, cloud::Sha256Hex(ProjectBytes('a', 3000)));
    EXPECT_EQ(list.left, left);

    std::string bytes;
    ASSERT_TRUE(client.download(1, bytes));
    EXPECT_EQ(bytes, ProjectBytes('a', 3000));
    ASSERT_TRUE(client.download(2, bytes));
    EXPECT_EQ(bytes, ProjectBytes('b', 5000));
    // Copy 3 was never uploaded; the Result is false and its reason names the missing number.
    Result missing = client.download(3, bytes);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.reason().find("没有第 3 份副本"), std::string::npos);
}

// 保存后自动上传: with the server down the save is whole and the status line
// says the upload failed; with it up the saved bytes become a new copy; with
// the option off or nobody signed in nothing is sent.
TEST_P(CopiesTest, UploadAfterSaveNeverCostsTheSave) {
    ScriptedPrompter prompter;
    FixedClock clock{LocalTime{2026, 12, 14, 9, 0, 0}};
    MemoryProfile profile;
    SchoolModel model = SchoolBuilder().grade("初一", 1).course("初一", "语文", 5).build();
    // Backups and the data file go into the scratch folder, so saves touch nothing outside it.
    ProjectSession session{model, {prompter, clock, profile, folder_.path() / "backups", folder_.path() / "pkrw.data"}};
    std::mutex mutex;
    std::vector<std::string> lines;
    // The callback gathers one status line per upload attempt. The lock guards lines against the
    // jobs that report into it.
    BackgroundJobs jobs([&](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
    // The uploader reads its options from profile, so the later StoreConnectionSettings calls
    // switch it on and off without a new object.
    cloud::UploadAfterSave upload(profile, jobs);
    session.setSaveListener(&upload);
    ScriptedFileChooser files;
    files.answer((folder_.path() / "学校").string());
    // drain waits for the upload job, so lines can be counted right after. isModified being false
    // shows the save itself finished, whatever the upload did.
    auto saveAndWait = [&] {
        EXPECT_EQ(session.save(files), FlowResult::Done);
        jobs.drain();
        EXPECT_FALSE(session.isModified());
    };
    // Reads back the file the session last wrote, so its hash can be compared with the copy on the
    // server.
    auto savedBytes = [&] {
        std::ifstream in(session.currentProjectPath(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    cloud::ConnectionSettings settings;
    settings.serverUrl = connection().url;
    settings.school = school_;
    settings.uploadAfterSave = true;
    // Stored before any signIn, so the first save has the option on but no credentials. It yields
    // one line saying nobody is signed in.
    cloud::StoreConnectionSettings(profile, settings);

    saveAndWait();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.back().find("还没有登录服务器"), std::string::npos) << lines.back();

    cloud::ConnectionSettings down = settings;
    // Points at a loopback port nothing in the test listens on, so the upload fails while the save
    // must still go through.
    down.serverUrl = "http://127.0.0.1:1";
    upload.signIn({down, password_});
    // Each save follows a model change, so each saved file differs from the last and its hash
    // identifies it.
    ASSERT_TRUE(model.AddGrade("初二", 1).ok());
    saveAndWait();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back().rfind("自动上传失败：", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find("项目已保存在本机"), std::string::npos);
    SchoolModel reread;
    StoredSettings stored;
    // Reading the file back shows the failed upload did not cost the save: both grades are there.
    ASSERT_TRUE(ReadProjectFile(reread, session.currentProjectPath(), stored));
    EXPECT_EQ(reread.grades.size(), 2u);

    upload.signIn({settings, password_});
    ASSERT_TRUE(model.AddGrade("初三", 1).ok());
    saveAndWait();
    ASSERT_EQ(lines.size(), 3u);
    // rfind(text, 0) == 0 means the line starts with that text.
    EXPECT_EQ(lines.back().rfind("已自动上传为第 1 份副本", 0), 0u) << lines.back();
    cloud::CopyList list;
    // A separate client signed in with the fixture's credentials checks the server independently
    // of the uploader.
    CopiesClient client = signedIn();
    ASSERT_TRUE(client.list(list));
    ASSERT_EQ(list.copies.size(), 1u);
    EXPECT_EQ(list.copies[0].sha256, cloud::Sha256Hex(savedBytes()));
    EXPECT_EQ(list.copies[0].machine, cloud::ThisMachineName());

    // With the option off but the uploader still signed in, the save adds no status line and no
    // copy.
    settings.uploadAfterSave = false;
    cloud::StoreConnectionSettings(profile, settings);
    ASSERT_TRUE(model.AddGrade("高一", 1).ok());
    saveAndWait();
    EXPECT_EQ(lines.size(), 3u);
    ASSERT_TRUE(client.list(list));
    EXPECT_EQ(list.copies.size(), 1u);
}

TEST_P(CopiesTest, QuotaRefusesWithWhatIsLeftAndKeepsEarlierCopies) {
    // With 10000 bytes for this school, 6000 fits and leaves 4000. A second 6000 is more than 4000
    // and is refused.
    storage_->setCopyQuota(school_, 10000);
    CopiesClient client = signedIn();
    cloud::CopyInfo kept;
    std::int64_t left = 0;
    ASSERT_TRUE(client.upload(ProjectBytes('a', 6000), "pc", kept, left));
    EXPECT_EQ(left, 4000);
    Result over = client.upload(ProjectBytes('b', 6000), "pc", kept, left);
    ASSERT_FALSE(over);
    EXPECT_NE(over.reason().find("还剩"), std::string::npos) << over.reason();
    cloud::CopyList list;
    ASSERT_TRUE(client.list(list));
    ASSERT_EQ(list.copies.size(), 1u);
    EXPECT_EQ(list.left, 4000);
    // The refused copy took no number.
    ASSERT_TRUE(client.upload(ProjectBytes('c', 3000), "pc", kept, left));
    EXPECT_EQ(kept.number, 2);
}

TEST_P(CopiesTest, DamagedUploadIsRefusedAndNothingKept) {
    std::string token = login(password_);
    std::string bytes = ProjectBytes('a', 2000);
    // The claimed hash is of other bytes, so the server answers 422 and stores nothing. The same
    // bytes with their own hash are then accepted, so the refusal was about the hash alone.
    auto refused = upload(token, bytes, cloud::Sha256Hex(bytes + "x"));
    ASSERT_EQ(refused->status, 422);
    EXPECT_NE(refused->body.find("SHA-256"), std::string::npos);
    EXPECT_TRUE(storage_->copies(school_).empty());
    EXPECT_EQ(upload(token, bytes, cloud::Sha256Hex(bytes))->status, 200);
}

// Sends the head of an upload and a tenth of its body, then hangs up.
void SendCutOffUpload(int port, const std::string& token, const std::string& body) {
    // A raw socket is used because an HTTP client sends the whole body. If an ASSERT fails here,
    // it returns only from this helper, not from the test.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Content-Length announces the full body, but only a tenth follows. For 40000 bytes that is
    // 4000 sent of 40000 promised, so the server is still waiting when the socket closes.
    std::string head = "POST /api/copies?sha256=" + cloud::Sha256Hex(body) +
                       "&machine=pc HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                       "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\n\r\n" + body.substr(0, body.size() / 10);
    ASSERT_EQ(send(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    close(fd);
}

TEST_P(CopiesTest, DroppedConnectionMidUploadLeavesNoCopy) {
    std::string token = login(password_);
    // 40000 bytes is below the 65536 limit, so size is not why nothing is kept.
    SendCutOffUpload(port_, token, ProjectBytes('a', 40000));
    // The next request is answered after the server dropped the cut-off one.
    auto list = client_->Get("/api/copies", {{"Authorization", "Bearer " + token}});
    ASSERT_EQ(list->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(list->body)["copies"].empty());
    EXPECT_TRUE(storage_->copies(school_).empty());
}

TEST_P(CopiesTest, ExpiredTokenIsRefused) {
    std::string token = login(password_);
    std::string bytes = ProjectBytes('a', 100);
    ASSERT_EQ(upload(token, bytes, cloud::Sha256Hex(bytes))->status, 200);
    // Goes one second past the token's life counted from login. Upload, list and download are all
    // refused, a download without a header too, and the earlier copy stays.
    now_ += kTokenSeconds + 1;
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    EXPECT_EQ(upload(token, bytes, cloud::Sha256Hex(bytes))->status, 401);
    EXPECT_EQ(client_->Get("/api/copies", auth)->status, 401);
    EXPECT_EQ(client_->Get("/api/copies/1", auth)->status, 401);
    EXPECT_EQ(client_->Get("/api/copies/1")->status, 401);
    EXPECT_EQ(storage_->copies(school_).size(), 1u);
}

TEST_P(CopiesTest, ASchoolNeverSeesAnotherSchoolsCopies) {
    std::string ours = login(password_);
    std::string bytes = ProjectBytes('a', 500);
    ASSERT_EQ(upload(ours, bytes, cloud::Sha256Hex(bytes))->status, 200);
    // ourSchool keeps the first school's name for the storage check at the end, after addSchool
    // and the second login.
    std::string ourSchool = school_;
    addSchool();
    std::string theirs = login(password_);
    httplib::Headers auth{{"Authorization", "Bearer " + theirs}};
    auto list = client_->Get("/api/copies", auth);
    ASSERT_EQ(list->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(list->body)["copies"].empty());
    // 404 rather than 403 for another school's copy number 1: their list is empty and our copy is
    // not theirs.
    EXPECT_EQ(client_->Get("/api/copies/1", auth)->status, 404);
    // Their first copy is their number 1; ours stays ours.
    std::string other = ProjectBytes('z', 700);
    // After their own first upload they have a number 1 too, yet ours still returns our bytes.
    ASSERT_EQ(upload(theirs, other, cloud::Sha256Hex(other))->status, 200);
    auto mine = client_->Get("/api/copies/1", {{"Authorization", "Bearer " + ours}});
    ASSERT_EQ(mine->status, 200);
    EXPECT_EQ(mine->body, bytes);
    EXPECT_EQ(storage_->copies(ourSchool).size(), 1u);
}

TEST_P(CopiesTest, HostileUploadsAreRefusedAndNothingKept) {
    std::string token = login(password_);
    std::string bytes = ProjectBytes('a', 100);
    std::string sha = cloud::Sha256Hex(bytes);
    // Machine names: empty, a path, a newline, markup and 300 characters. Each must get 400.
    for (const std::string& machine :
         std::vector<std::string>{"", "../../etc", "a\nb", "<script>", std::string(300, 'x')})
        EXPECT_EQ(upload(token, bytes, sha, machine)->status, 400) << machine;
    // Claimed hashes: empty, two characters, 63 hex digits and 64 non-hex characters. Each must
    // get 400.
    for (const std::string& claimed : std::vector<std::string>{"", "ZZ", sha.substr(1), std::string(64, 'G')})
        EXPECT_EQ(upload(token, bytes, claimed)->status, 400) << claimed;
    EXPECT_EQ(upload(token, "", cloud::Sha256Hex(""))->status, 400);
    // 65 * 1024 = 66560 bytes, over the 65536 limit, gives 413 rather than 400.
    std::string huge(65 * 1024, 'x');
    EXPECT_EQ(upload(token, huge, cloud::Sha256Hex(huge))->status, 413);
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    // Any status but 200 passes for non-numeric, negative, traversing and zero copy numbers.
    for (const char* path : {"/api/copies/abc", "/api/copies/-1", "/api/copies/1/../../x", "/api/copies/0"})
        EXPECT_NE(client_->Get(path, auth)->status, 200) << path;
    EXPECT_TRUE(storage_->copies(school_).empty());
}

TEST_P(CopiesTest, OldCopiesAreThinnedToTheLastOfEachWeek) {
    const std::int64_t day = 24 * 3600;
    const std::int64_t start = now_.load();
    std::int64_t last = 0;
    // Two copies a day for 50 days.
    for (int i = 0; i < 100; ++i) {
        // Copy i is i * 43200 seconds after start, so the last, i = 99, is 49.5 days in.
        last = start + i * day / 2;
        // The record's number 0 is not kept: the newest copy is checked to be number 100, so
        // storage numbers them 1 to 100 in order. Thinning happens inside addCopy, since nothing
        // else runs before the check.
        server::CopyRecord copy{0, last, 100, cloud::Sha256Hex(std::to_string(i)), "pc"};
        ASSERT_EQ(storage_->addCopy(school_, copy, "AAAA", 1 << 20), server::CopyAdded::Kept);
    }
    auto kept = storage_->copies(school_);
    std::size_t recent = 0;
    for (const auto& c : kept)
        if (c.uploadedAt > last - server::kKeepAllCopiesSeconds) ++recent;
    EXPECT_EQ(recent, 60u) << "every copy of the last 30 days";
    // The 20 older days span three or four weeks: one copy each.
    EXPECT_GE(kept.size() - recent, 3u);
    EXPECT_LE(kept.size() - recent, 4u);
    // Copies are listed newest first.
    EXPECT_EQ(kept.front().number, 100);
}

TEST_P(CopiesTest, UpdateCheckFindsTheNewestPackageAndChecksItsHash) {
    cloud::UpdateClient client(connection());
    cloud::UpdateOffer offer;
    // With an empty updates folder the check fails with a reason instead of offering nothing.
    Result none = client.newest(offer);
    ASSERT_FALSE(none);
    EXPECT_NE(none.reason().find("没有可用的更新包"), std::string::npos);

    dropPackage("kestrin_3.5.0_amd64.deb", "old package");
    // 3.10.0 must beat 3.5.0, although it sorts lower as text. The kestrin-server package and
    // readme.deb are passed over even though 9.0.0 is higher. The .txt of the same version
    // supplies the notes.
    dropPackage("kestrin_3.10.0_amd64.deb", "new package");
    dropPackage("kestrin_3.10.0.txt", "课表查询更快");
    dropPackage("kestrin-server_9.0.0_amd64.deb", "the server");
    dropPackage("readme.deb", "not a package");
    ASSERT_TRUE(client.newest(offer));
    EXPECT_EQ(offer.version, "3.10.0");
    EXPECT_EQ(offer.file, "kestrin_3.10.0_amd64.deb");
    EXPECT_EQ(offer.sha256, cloud::Sha256Hex("new package"));
    EXPECT_EQ(offer.notes, "课表查询更快");
    // An offer is newer only than a strictly lower installed version: 3.6.0 yes, 3.10.0 and 4.0
    // no.
    EXPECT_TRUE(cloud::IsNewerThan(offer, "3.6.0"));
    EXPECT_FALSE(cloud::IsNewerThan(offer, "3.10.0"));
    EXPECT_FALSE(cloud::IsNewerThan(offer, "4.0"));

    std::string bytes;
    std::uint64_t seen = 0;
    // The callback returns true to go on. Its last received count must equal the whole package
    // size.
    ASSERT_TRUE(client.download(offer, bytes, [&](std::uint64_t received, std::uint64_t) {
        seen = received;
        return true;
    }));
    EXPECT_EQ(bytes, "new package");
    EXPECT_EQ(seen, bytes.size());

    // A package replaced on the server after the check no longer matches.
    dropPackage("kestrin_3.10.0_amd64.deb", "tampered package");
    // The offer still carries the earlier hash. The download of the replaced file is refused, and
    // the output string keeps its old value.
    std::string kept = "unchanged";
    Result wrong = client.download(offer, kept);
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.reason().find("SHA-256 不符"), std::string::npos);
    EXPECT_EQ(kept, "unchanged");
}

TEST_P(CopiesTest, OnlyPackagesInTheUpdatesFolderAreServed) {
    dropPackage("kestrin_3.7.0_amd64.deb", "package");
    EXPECT_EQ(get("/updates/kestrin_3.7.0_amd64.deb")->status, 200);
    // Server files, encoded and plain traversal, the notes file and the folder itself must all
    // fail.
    for (const char* path : {"/updates/kestrin-server.db", "/updates/..%2Fkestrin-server.db",
                             "/updates/../kestrin-server.db", "/updates/kestrin_3.7.0.txt", "/updates/"})
        EXPECT_NE(get(path)->status, 200) << path;
}

// Every TEST_P above runs twice, named sqlite and postgresql.
INSTANTIATE_TEST_SUITE_P(Storage, CopiesTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(CopyKeeping, KeepsRecentCopiesAndTheLastOfEachOlderWeek) {
    const std::int64_t day = 24 * 3600;
    const std::int64_t now = 1'765'800'000;  // a Monday
    auto at = [&](std::int64_t number, std::int64_t daysAgo) {
        return server::CopyRecord{number, now - daysAgo * day, 10, "", "pc"};
    };
    struct Case {
        const char* what;
        std::vector<server::CopyRecord> copies;
        std::vector<std::int64_t> pruned;
    };
    // 44 and 43 days ago are one day apart and must share a week, so the older copy, number 1, is
    // pruned. 50 and 43 are a week apart, so both stay. At equal times the higher number wins.
    const Case cases[] = {
        {"all recent", {at(1, 29), at(2, 1), at(3, 0)}, {}},
        {"same old week: the later stays", {at(1, 44), at(2, 43)}, {1}},
        {"different old weeks", {at(1, 50), at(2, 43)}, {}},
        {"same time: the higher number stays", {at(1, 40), at(2, 40)}, {1}},
    };
    // CopiesToPrune works on records alone, with no storage, and returns the numbers to drop.
    for (const auto& c : cases) EXPECT_EQ(server::CopiesToPrune(c.copies, now), c.pruned) << c.what;
}

TEST(PackageNames, ParseAndCompare) {
    auto name = cloud::ParsePackageName("kestrin_3.7.0_amd64.deb");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->package, "kestrin");
    EXPECT_EQ(name->version, "3.7.0");
    EXPECT_EQ(name->arch, "amd64");
    // Refused names: a leading path, an extra suffix, dots for a version, no .deb, a capital
    // letter, and a slash inside the version.
    for (const char* bad : {"../kestrin_3.7.0_amd64.deb", "kestrin_3.7.0_amd64.deb.sh", "kestrin_..._amd64.deb",
                            "kestrin_3.7.0_amd64", "Kestrin_3.7.0_amd64.deb", "kestrin_3.7/0_amd64.deb"})
        EXPECT_FALSE(cloud::ParsePackageName(bad)) << bad;
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Cases: 10 beats 9 as numbers; a missing part sorts lower; ~rc1 comes before the release;
    // revision -2 follows -1; a leading zero is ignored.
    for (const Case& c : {Case{"3.10.0", "3.9.9", 1}, Case{"3.7.0", "3.7.0", 0}, Case{"3.7", "3.7.1", -1},
                          Case{"3.7.0~rc1", "3.7.0", -1}, Case{"3.7.0-2", "3.7.0-1", 1}, Case{"03.7", "3.7", 0}}) {
        int got = cloud::CompareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since CompareVersions may return any magnitude.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    }
}

}  // namespace
}  // namespace kestrin::testing

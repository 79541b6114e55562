// Where the server keeps schools, officers' sessions and publications. One
// small interface with an embedded SQLite file as the default and PostgreSQL
// for a bureau that runs several server instances over one database; both
// hold the same tables. Every text reaches the database as a bound
// parameter. A call that throws StorageError has changed nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrin::server {

struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SchoolRecord {
    std::string code;
    std::string name;
    std::string passwordHash;
};

// The publication a school serves: its text as stored (look-up codes
// replaced by their hashes) and a number that changes with every write.
struct StoredPublication {
    std::int64_t version = 0;
    std::string body;
};

// One copy of a school's project file kept on the server. `number` counts
// the school's uploads from 1; `uploadedAt` is seconds since the epoch.
struct CopyRecord {
    std::int64_t number = 0;
    std::int64_t uploadedAt = 0;
    std::int64_t size = 0;
    std::string sha256;
    std::string machine;
};

enum class CopyAdded { Kept, OverQuota };

class Storage {
public:
    virtual ~Storage() = default;

    // False when the code is taken.
    virtual bool addSchool(const SchoolRecord& school) = 0;
    virtual std::optional<SchoolRecord> findSchool(const std::string& code) = 0;

    virtual void addSession(const std::string& tokenDigest, const std::string& school, std::int64_t expiresAt) = 0;
    // The school of a session still valid at `now`; expired sessions are dropped.
    virtual std::optional<std::string> sessionSchool(const std::string& tokenDigest, std::int64_t now) = 0;

    // In one transaction: the served publication becomes the previous one
    // (the older previous one is dropped) and `body` is served.
    virtual void publish(const std::string& school, const std::string& body, std::int64_t now) = 0;
    // Serves the previous publication again; false when there is none.
    virtual bool rollback(const std::string& school) = 0;
    // Stops serving; the withdrawn publication is kept as the previous one.
    // False when nothing was served.
    virtual bool withdraw(const std::string& school) = 0;
    virtual std::optional<StoredPublication> currentPublication(const std::string& school) = 0;
    // The version of the served publication, without its body.
    virtual std::optional<std::int64_t> currentVersion(const std::string& school) = 0;

    // In one transaction: keeps `body` as the school's next copy (its number
    // is set here), removes the copies the keeping rule lets go at `copy`'s
    // time, and undoes it all when the kept copies would pass `quotaBytes`.
    virtual CopyAdded addCopy(const std::string& school, CopyRecord& copy, const std::string& body,
                              std::int64_t quotaBytes) = 0;
    // The school's copies, newest first.
    virtual std::vector<CopyRecord> copies(const std::string& school) = 0;
    virtual std::optional<std::string> copyBody(const std::string& school, std::int64_t number) = 0;
    // The school's own quota when the administrator set one.
    virtual std::optional<std::int64_t> copyQuota(const std::string& school) = 0;
    virtual void setCopyQuota(const std::string& school, std::int64_t bytes) = 0;
};

// SQLite in `dataDir`/kestrin-server.db, created when missing.
std::unique_ptr<Storage> OpenSqliteStorage(const std::filesystem::path& dataDir);
// PostgreSQL from a connection address ("postgresql://…"); null when the
// server was built without libpq.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url);

}  // namespace kestrin::server

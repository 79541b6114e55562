// The embedded storage: one SQLite file in the data folder, one connection
// behind a mutex, write-ahead logging so that readers never wait for a
// publication being written.
#include "server/copy_keeping.h"
#include "server/sql_schema.h"
#include "server/storage.h"

#include <sqlite3.h>

#include <mutex>
#include <vector>

namespace kestrin::server {

namespace {

// Prepares one SQL statement on construction and finalizes it on destruction; a failed prepare
// throws StorageError with SQLite's message. Many calls use a temporary Statement, which is
// finalized at the end of its full expression.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw StorageError(std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the bound string need not outlive the
        // statement. The explicit size keeps any zero bytes inside the text.
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        // Returning *this lets binds chain straight into step() in one expression.
        return *this;
    }
    Statement& bind(int i, std::int64_t value) {
        sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    // True while a row is there.
    bool step() {
        // Any result other than a row or done becomes StorageError, including a busy result after
        // the timeout and a constraint failure.
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StorageError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    std::string text(int col) const {
        // Calling sqlite3_column_text before sqlite3_column_bytes makes the byte count match the
        // text form. A NULL column gives a null pointer and so an empty string.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    // Counts the rows changed by the most recent finished INSERT, UPDATE or DELETE on the whole
    // connection. It must therefore be read right after this statement's step, still under the
    // mutex.
    int changes() const { return sqlite3_changes(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteStorage final : public Storage {
public:
    explicit SqliteStorage(const std::filesystem::path& file) {
        // FULLMUTEX makes the handle serialize its own calls. mutex_ additionally keeps
        // multi-statement sequences and changes() reads together.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            // When the handle could be allocated it carries the error message and must still be
            // closed; db_ stays null only when allocation failed.
            std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StorageError("无法打开数据库 " + file.string() + "：" + reason);
        }
        // A lock held by another connection to the file is waited on for up to 5000 ms before a
        // statement fails as busy.
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL");
        // FULL makes each commit wait for the disk sync, so a committed write survives a crash or
        // power loss at the cost of speed.
        exec("PRAGMA synchronous=FULL");
        // Every schema statement uses IF NOT EXISTS, so opening an existing file leaves its tables
        // and rows as they are.
        for (const char* sql : kSchemaStatements) exec(sql);
    }
    ~SqliteStorage() override { sqlite3_close(db_); }

    bool addSchool(const SchoolRecord& s) override {
        std::lock_guard lock(mutex_);
        // OR IGNORE turns a taken code into a no-op, so changes() is 0 and the call returns false
        // instead of throwing.
        Statement st(db_, "INSERT OR IGNORE INTO schools (code, name, password_hash) VALUES (?, ?, ?)");
        st.bind(1, s.code).bind(2, s.name).bind(3, s.passwordHash).step();
        return st.changes() == 1;
    }

    std::optional<SchoolRecord> findSchool(const std::string& code) override {
        std::lock_guard lock(mutex_);
        Statement st(db_, "SELECT code, name, password_hash FROM schools WHERE code = ?");
        if (!st.bind(1, code).step()) return std::nullopt;
        return SchoolRecord{st.text(0), st.text(1), st.text(2)};
    }

    void addSession(const std::string& digest, const std::string& school, std::int64_t expiresAt) override {
        std::lock_guard lock(mutex_);
        Statement st(db_, "INSERT INTO sessions (token_digest, school, expires_at) VALUES (?, ?, ?)");
        st.bind(1, digest).bind(2, school).bind(3, expiresAt).step();
    }

    std::optional<std::string> sessionSchool(const std::string& digest, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        // Purges every school's expired sessions first. A session with expires_at equal to now
        // already counts as expired: expires_at 1000 is found at 999 and gone at 1000.
        Statement(db_, "DELETE FROM sessions WHERE expires_at <= ?").bind(1, now).step();
        Statement st(db_, "SELECT school FROM sessions WHERE token_digest = ?");
        if (!st.bind(1, digest).step()) return std::nullopt;
        return st.text(0);
    }

    void publish(const std::string& school, const std::string& body, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        // BEGIN IMMEDIATE takes the write lock at once, so the counter read below sees this
        // transaction's own increment and no other writer's.
        Transaction tx(*this);
        Statement(db_,
                  "INSERT INTO publication_counters (school, last) VALUES (?, 1) "
                  "ON CONFLICT (school) DO UPDATE SET last = publication_counters.last + 1")
            .bind(1, school)
            .step();
        // The counter row surely exists after the upsert, so step()'s result is not checked.
        // Versions go 1, 2, 3 per school and never step back.
        Statement counter(db_, "SELECT last FROM publication_counters WHERE school = ?");
        counter.bind(1, school).step();
        std::int64_t version = counter.integer(0);
        // Because (school, slot) is the primary key, the old previous row goes first, then current
        // becomes previous, then the new current goes in. Current v3 with previous v2 becomes
        // current v4 with previous v3.
        Statement(db_, "DELETE FROM publications WHERE school = ? AND slot = 'previous'").bind(1, school).step();
        Statement(db_, "UPDATE publications SET slot = 'previous' WHERE school = ? AND slot = 'current'")
            .bind(1, school)
            .step();
        Statement(db_,
                  "INSERT INTO publications (school, slot, version, body, published_at) "
                  "VALUES (?, 'current', ?, ?, ?)")
            .bind(1, school)
            .bind(2, version)
            .bind(3, body)
            .bind(4, now)
            .step();
        tx.commit();
    }

    bool rollback(const std::string& school) override { return moveSlot(school, "previous", "current"); }

    bool withdraw(const std::string& school) override { return moveSlot(school, "current", "previous"); }

    std::optional<StoredPublication> currentPublication(const std::string& school) override {
        std::lock_guard lock(mutex_);
        Statement st(db_, "SELECT version, body FROM publications WHERE school = ? AND slot = 'current'");
        if (!st.bind(1, school).step()) return std::nullopt;
        return StoredPublication{st.integer(0), st.text(1)};
    }

    std::optional<std::int64_t> currentVersion(const std::string& school) override {
        std::lock_guard lock(mutex_);
        Statement st(db_, "SELECT version FROM publications WHERE school = ? AND slot = 'current'");
        if (!st.bind(1, school).step()) return std::nullopt;
        return st.integer(0);
    }

    CopyAdded addCopy(const std::string& school, CopyRecord& copy, const std::string& body,
                      std::int64_t quotaBytes) override {
        std::lock_guard lock(mutex_);
        // Lock first, then the write transaction. The counter, the insert, the pruning and the
        // quota check all either commit together or roll back together.
        Transaction tx(*this);
        Statement(db_,
                  "INSERT INTO copy_counters (school, last) VALUES (?, 1) "
                  "ON CONFLICT (school) DO UPDATE SET last = copy_counters.last + 1")
            .bind(1, school)
            .step();
        Statement counter(db_, "SELECT last FROM copy_counters WHERE school = ?");
        counter.bind(1, school).step();
        // The copy number is written into the caller's record here, before the quota check, so it
        // stays set even when everything is rolled back.
        copy.number = counter.integer(0);
        Statement(db_,
                  "INSERT INTO project_copies (school, number, uploaded_at, size, sha256, machine, body) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?)")
            .bind(1, school)
            .bind(2, copy.number)
            .bind(3, copy.uploadedAt)
            .bind(4, copy.size)
            .bind(5, copy.sha256)
            .bind(6, copy.machine)
            .bind(7, body)
            .step();
        // listCopies runs inside the transaction and already includes the new copy, newest first,
        // so the keeping rule weighs it with the others.
        for (std::int64_t number : CopiesToPrune(listCopies(school), copy.uploadedAt))
            Statement(db_, "DELETE FROM project_copies WHERE school = ? AND number = ?")
                .bind(1, school)
                .bind(2, number)
                .step();
        Statement total(db_, "SELECT COALESCE(SUM(size), 0) FROM project_copies WHERE school = ?");
        total.bind(1, school).step();
        // Pruned copies are already gone, so only the kept ones count: with quota 100, 60 kept
        // plus a new 50 makes 110 and OverQuota. Returning without commit lets the destructor roll
        // back the counter, the insert and the deletions together.
        if (total.integer(0) > quotaBytes) return CopyAdded::OverQuota;
        tx.commit();
        return CopyAdded::Kept;
    }

    std::vector<CopyRecord> copies(const std::string& school) override {
        std::lock_guard lock(mutex_);
        return listCopies(school);
    }

    std::optional<std::string> copyBody(const std::string& school, std::int64_t number) override {
        std::lock_guard lock(mutex_);
        Statement st(db_, "SELECT body FROM project_copies WHERE school = ? AND number = ?");
        if (!st.bind(1, school).bind(2, number).step()) return std::nullopt;
        return st.text(0);
    }

    std::optional<std::int64_t> copyQuota(const std::string& school) override {
        std::lock_guard lock(mutex_);
        Statement st(db_, "SELECT bytes FROM copy_quotas WHERE school = ?");
        if (!st.bind(1, school).step()) return std::nullopt;
        return st.integer(0);
    }

    void setCopyQuota(const std::string& school, std::int64_t bytes) override {
        std::lock_guard lock(mutex_);
        Statement(db_,
                  "INSERT INTO copy_quotas (school, bytes) VALUES (?, ?) "
                  "ON CONFLICT (school) DO UPDATE SET bytes = excluded.bytes")
            .bind(1, school)
            .bind(2, bytes)
            .step();
    }

private:
    // Takes no lock: callers hold mutex_, which is not recursive, and addCopy calls this inside
    // its open transaction.
    std::vector<CopyRecord> listCopies(const std::string& school) {
        Statement st(db_,
                     "SELECT number, uploaded_at, size, sha256, machine FROM project_copies WHERE school = ? "
                     "ORDER BY number DESC");
        st.bind(1, school);
        std::vector<CopyRecord> out;
        while (st.step()) out.push_back({st.integer(0), st.integer(1), st.integer(2), st.text(3), st.text(4)});
        return out;
    }

    // Rolls back unless committed: a throw half-way leaves nothing behind.
    class Transaction {
    public:
        // The caller must hold mutex_ first. IMMEDIATE takes the write lock at BEGIN, waiting up
        // to the busy timeout, instead of failing later at the first write.
        explicit Transaction(SqliteStorage& s) : s_(s) { s_.exec("BEGIN IMMEDIATE"); }
        ~Transaction() {
            // sqlite3_exec is called directly and its result ignored, so the destructor never
            // throws, even while unwinding from a StorageError.
            if (!done_) sqlite3_exec(s_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        void commit() {
            // done_ is set only after COMMIT succeeds. A failed COMMIT throws, and the destructor
            // then still rolls back.
            s_.exec("COMMIT");
            done_ = true;
        }

    private:
        SqliteStorage& s_;
        bool done_ = false;
    };

    // In one transaction: the publication in slot `from` takes slot `to`,
    // replacing what was there; false (nothing changed) when `from` is empty.
    bool moveSlot(const std::string& school, const std::string& from, const std::string& to) {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // The write lock from BEGIN IMMEDIATE is already held, so the row found here cannot vanish
        // before the update. When it is absent, the early return lets the destructor roll back the
        // empty transaction.
        Statement present(db_, "SELECT 1 FROM publications WHERE school = ? AND slot = ?");
        if (!present.bind(1, school).bind(2, from).step()) return false;
        // The target slot is cleared first because (school, slot) is unique. Rollback from current
        // v4 and previous v3 leaves v3 current and no previous. Withdraw leaves v4 as previous and
        // nothing current.
        Statement(db_, "DELETE FROM publications WHERE school = ? AND slot = ?").bind(1, school).bind(2, to).step();
        Statement(db_, "UPDATE publications SET slot = ? WHERE school = ? AND slot = ?")
            .bind(1, to)
            .bind(2, school)
            .bind(3, from)
            .step();
        tx.commit();
        return true;
    }

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string reason = error ? error : "unknown";
            // SQLite allocates the message, so it is copied into reason before sqlite3_free
            // releases it.
            sqlite3_free(error);
            throw StorageError("SQLite: " + reason);
        }
    }

    // Null until the constructor opens it; the destructor closes it.
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::filesystem::path& dataDir) {
    // The file name is fixed, so every instance given the same data folder opens the same
    // database.
    return std::make_unique<SqliteStorage>(dataDir / "kestrin-server.db");
}

}  // namespace kestrin::server

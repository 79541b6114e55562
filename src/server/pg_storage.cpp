// The shared storage of a bureau: PostgreSQL through libpq, one connection
// behind a mutex (connected again when the server dropped it). Several
// server instances may use one database: every write is one transaction.
#include "server/copy_keeping.h"
#include "server/sql_schema.h"
#include "server/storage.h"

#include <libpq-fe.h>

#include <mutex>
#include <vector>

namespace kestrin::server {

namespace {

// Owns one libpq result and clears it when destroyed, so every return or throw in run() releases
// it. Copying is deleted so the result is cleared exactly once.
class PgResult {
public:
    explicit PgResult(PGresult* r) : r_(r) {}
    ~PgResult() { PQclear(r_); }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    int rows() const { return PQntuples(r_); }
    // Takes the value's length from libpq instead of stopping at a terminating zero, so the
    // returned text keeps its full length.
    std::string text(int row, int col) const {
        return std::string(PQgetvalue(r_, row, col), static_cast<std::size_t>(PQgetlength(r_, row, col)));
    }
    // PQcmdTuples gives the affected-row count as text, or an empty string for commands that
    // report none, which atoi turns into 0. addSchool relies on this being 1 only when the row
    // went in.
    int changed() const { return std::atoi(PQcmdTuples(r_)); }

private:
    PGresult* r_;
};

class PostgresStorage final : public Storage {
public:
    // Connects first and then runs each schema statement on its own. A failure in either throws
    // StorageError out of the constructor, so no storage object is made.
    explicit PostgresStorage(std::string url) : url_(std::move(url)) {
        connect();
        for (const char* sql : kSchemaStatements) run(sql, {});
    }
    ~PostgresStorage() override { PQfinish(conn_); }

    bool addSchool(const SchoolRecord& s) override {
        std::lock_guard lock(mutex_);
        // ON CONFLICT DO NOTHING makes a taken code insert zero rows instead of failing, so
        // changed() is 0 and the call returns false.
        return run("INSERT INTO schools (code, name, password_hash) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                   {s.code, s.name, s.passwordHash})
                   ->changed() == 1;
    }

    std::optional<SchoolRecord> findSchool(const std::string& code) override {
        std::lock_guard lock(mutex_);
        auto r = run("SELECT code, name, password_hash FROM schools WHERE code = $1", {code});
        if (r->rows() == 0) return std::nullopt;
        return SchoolRecord{r->text(0, 0), r->text(0, 1), r->text(0, 2)};
    }

    void addSession(const std::string& digest, const std::string& school, std::int64_t expiresAt) override {
        std::lock_guard lock(mutex_);
        run("INSERT INTO sessions (token_digest, school, expires_at) VALUES ($1, $2, $3)",
            {digest, school, std::to_string(expiresAt)});
    }

    std::optional<std::string> sessionSchool(const std::string& digest, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        // Drops every school's expired sessions before the look-up. A session with expires_at
        // equal to now is already gone: expires_at 1000 is found at now 999 but not at 1000.
        run("DELETE FROM sessions WHERE expires_at <= $1", {std::to_string(now)});
        auto r = run("SELECT school FROM sessions WHERE token_digest = $1", {digest});
        if (r->rows() == 0) return std::nullopt;
        return r->text(0, 0);
    }

    void publish(const std::string& school, const std::string& body, std::int64_t now) override {
        std::lock_guard lock(mutex_);
        // The mutex is taken before the transaction begins, so no other thread of this instance
        // can slip statements into it on the shared connection.
        Transaction tx(*this);
        // The upsert increments and returns the school's counter in one statement: the first
        // publication gets version 1, the next 2, and so on. Rollback and withdraw never touch the
        // counter, so a version number is not handed out twice.
        auto counter =
            run("INSERT INTO publication_counters (school, last) VALUES ($1, 1) "
                "ON CONFLICT (school) DO UPDATE SET last = publication_counters.last + 1 RETURNING last",
                {school});
        std::string version = counter->text(0, 0);
        // The order matters because (school, slot) is the primary key. The old previous row must
        // go before current can become previous, and current must move before the new current is
        // inserted. With current v3 and previous v2, publishing leaves current v4 and previous v3.
        run("DELETE FROM publications WHERE school = $1 AND slot = 'previous'", {school});
        run("UPDATE publications SET slot = 'previous' WHERE school = $1 AND slot = 'current'", {school});
        run("INSERT INTO publications (school, slot, version, body, published_at) VALUES ($1, 'current', $2, $3, $4)",
            {school, version, body, std::to_string(now)});
        tx.commit();
    }

    bool rollback(const std::string& school) override { return moveSlot(school, "previous", "current"); }

    bool withdraw(const std::string& school) override { return moveSlot(school, "current", "previous"); }

    std::optional<StoredPublication> currentPublication(const std::string& school) override {
        std::lock_guard lock(mutex_);
        auto r = run("SELECT version, body FROM publications WHERE school = $1 AND slot = 'current'", {school});
        if (r->rows() == 0) return std::nullopt;
        return StoredPublication{std::stoll(r->text(0, 0)), r->text(0, 1)};
    }

    std::optional<std::int64_t> currentVersion(const std::string& school) override {
        std::lock_guard lock(mutex_);
        auto r = run("SELECT version FROM publications WHERE school = $1 AND slot = 'current'", {school});
        if (r->rows() == 0) return std::nullopt;
        return std::stoll(r->text(0, 0));
    }

    CopyAdded addCopy(const std::string& school, CopyRecord& copy, const std::string& body,
                      std::int64_t quotaBytes) override {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // This is the same counter upsert as in publish, giving copy numbers 1, 2, 3 and so on.
        // The number is written into the caller's record before the quota check, so it stays set
        // even when the transaction is undone.
        auto counter = run(
            "INSERT INTO copy_counters (school, last) VALUES ($1, 1) "
            "ON CONFLICT (school) DO UPDATE SET last = copy_counters.last + 1 RETURNING last",
            {school});
        copy.number = std::stoll(counter->text(0, 0));
        run("INSERT INTO project_copies (school, number, uploaded_at, size, sha256, machine, body) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7)",
            {school, std::to_string(copy.number), std::to_string(copy.uploadedAt), std::to_string(copy.size),
             copy.sha256, copy.machine, body});
        // listCopies already sees the copy just inserted, newest first, so the keeping rule
        // decides with that copy included.
        for (std::int64_t number : CopiesToPrune(listCopies(school), copy.uploadedAt))
            run("DELETE FROM project_copies WHERE school = $1 AND number = $2", {school, std::to_string(number)});
        auto total = run("SELECT COALESCE(SUM(size), 0) FROM project_copies WHERE school = $1", {school});
        // The total is taken after pruning, so pruned copies don't count. With quota 100, 60 kept
        // plus a new 50 gives 110 and OverQuota. Returning without commit lets the Transaction
        // destructor roll back the counter, the insert and the deletions together.
        if (std::stoll(total->text(0, 0)) > quotaBytes) return CopyAdded::OverQuota;
        tx.commit();
        return CopyAdded::Kept;
    }

    std::vector<CopyRecord> copies(const std::string& school) override {
        std::lock_guard lock(mutex_);
        return listCopies(school);
    }

    std::optional<std::string> copyBody(const std::string& school, std::int64_t number) override {
        std::lock_guard lock(mutex_);
        auto r = run("SELECT body FROM project_copies WHERE school = $1 AND number = $2",
                     {school, std::to_string(number)});
        if (r->rows() == 0) return std::nullopt;
        return r->text(0, 0);
    }

    std::optional<std::int64_t> copyQuota(const std::string& school) override {
        std::lock_guard lock(mutex_);
        auto r = run("SELECT bytes FROM copy_quotas WHERE school = $1", {school});
        if (r->rows() == 0) return std::nullopt;
        return std::stoll(r->text(0, 0));
    }

    void setCopyQuota(const std::string& school, std::int64_t bytes) override {
        std::lock_guard lock(mutex_);
        run("INSERT INTO copy_quotas (school, bytes) VALUES ($1, $2) "
            "ON CONFLICT (school) DO UPDATE SET bytes = excluded.bytes",
            {school, std::to_string(bytes)});
    }

private:
    // Takes no lock itself: callers already hold mutex_, which is not recursive.
    std::vector<CopyRecord> listCopies(const std::string& school) {
        auto r = run(
            "SELECT number, uploaded_at, size, sha256, machine FROM project_copies WHERE school = $1 "
            "ORDER BY number DESC",
            {school});
        std::vector<CopyRecord> out;
        for (int i = 0; i < r->rows(); ++i)
            out.push_back({std::stoll(r->text(i, 0)), std::stoll(r->text(i, 1)), std::stoll(r->text(i, 2)),
                           r->text(i, 3), r->text(i, 4)});
        return out;
    }

    // Rolls back unless committed.
    class Transaction {
    public:
        // Begins on construction. The caller must already hold mutex_, and every statement until
        // commit goes over the same connection.
        explicit Transaction(PostgresStorage& s) : s_(s) { s_.run("BEGIN", {}); }
        ~Transaction() {
            // Uses PQexec directly instead of run() so the destructor never throws, whether it
            // runs on a normal return or while unwinding from a StorageError.
            if (!done_) PQclear(PQexec(s_.conn_, "ROLLBACK"));
        }
        void commit() {
            // done_ is set only after COMMIT succeeds. If COMMIT throws, the destructor still
            // issues ROLLBACK.
            s_.run("COMMIT", {});
            done_ = true;
        }

    private:
        PostgresStorage& s_;
        bool done_ = false;
    };

    // In one transaction: the publication in slot `from` takes slot `to`,
    // replacing what was there; false (nothing changed) when `from` is empty.
    bool moveSlot(const std::string& school, const std::string& from, const std::string& to) {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // FOR UPDATE locks the source row until commit, so two server instances moving the same
        // school's slots take turns. When there is no row, the early return leaves the destructor
        // to roll back the empty transaction.
        if (run("SELECT 1 FROM publications WHERE school = $1 AND slot = $2 FOR UPDATE", {school, from})->rows() == 0)
            return false;
        // The target slot is cleared before the update because (school, slot) is unique. Rollback
        // from current v4 and previous v3 leaves v3 current and no previous. Withdraw leaves v4 as
        // previous and nothing current.
        run("DELETE FROM publications WHERE school = $1 AND slot = $2", {school, to});
        run("UPDATE publications SET slot = $1 WHERE school = $2 AND slot = $3", {to, school, from});
        tx.commit();
        return true;
    }

    void connect() {
        // Frees any earlier broken connection before opening a new one; on the first call conn_ is
        // still null.
        PQfinish(conn_);
        conn_ = PQconnectdb(url_.c_str());
        if (PQstatus(conn_) != CONNECTION_OK)
            throw StorageError(std::string("无法连接 PostgreSQL：") + PQerrorMessage(conn_));
        // "already exists" notices of the schema belong to no one's log.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }

    // Every value is a bound text parameter.
    std::unique_ptr<PgResult> run(const char* sql, const std::vector<std::string>& params) {
        // Reconnects when the server has dropped the connection, before the statement is sent.
        if (PQstatus(conn_) != CONNECTION_OK) connect();
        std::vector<const char*> values;
        for (const auto& p : params) values.push_back(p.c_str());
        PGresult* r =
            PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        // The result is wrapped before the status check, so it is cleared even when the throw
        // below leaves this function.
        auto result = std::make_unique<PgResult>(r);
        ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw StorageError(std::string("PostgreSQL: ") + PQerrorMessage(conn_));
        return result;
    }

    // Kept so connect() can open a fresh connection later.
    std::string url_;
    PGconn* conn_ = nullptr;
    // Guards conn_. The single connection carries one statement at a time, so every public method
    // holds this lock for its whole call.
    std::mutex mutex_;
};

}  // namespace

// A connection or schema failure surfaces here as StorageError from the constructor.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url) { return std::make_unique<PostgresStorage>(url); }

}  // namespace kestrin::server

// The tables both storages hold, in SQL both databases read alike.
#pragma once

namespace kestrin::server {

inline constexpr const char* kSchemaStatements[] = {
    "CREATE TABLE IF NOT EXISTS schools (code TEXT PRIMARY KEY, name TEXT NOT NULL, password_hash TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions (token_digest TEXT PRIMARY KEY, school TEXT NOT NULL, "
    "expires_at BIGINT NOT NULL)",
    // slot is 'current' (served) or 'previous' (kept for a roll-back).
    "CREATE TABLE IF NOT EXISTS publications (school TEXT NOT NULL, slot TEXT NOT NULL, version BIGINT NOT NULL, "
    "body TEXT NOT NULL, published_at BIGINT NOT NULL, PRIMARY KEY (school, slot))",
    "CREATE TABLE IF NOT EXISTS publication_counters (school TEXT PRIMARY KEY, last BIGINT NOT NULL)",
};

}  // namespace kestrin::server

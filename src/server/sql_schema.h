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
    // Copies of the project: the file's bytes in base64, so that both
    // databases hold them as text.
    "CREATE TABLE IF NOT EXISTS project_copies (school TEXT NOT NULL, number BIGINT NOT NULL, "
    "uploaded_at BIGINT NOT NULL, size BIGINT NOT NULL, sha256 TEXT NOT NULL, machine TEXT NOT NULL, "
    "body TEXT NOT NULL, PRIMARY KEY (school, number))",
    "CREATE TABLE IF NOT EXISTS copy_counters (school TEXT PRIMARY KEY, last BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS copy_quotas (school TEXT PRIMARY KEY, bytes BIGINT NOT NULL)",
};

}  // namespace kestrin::server

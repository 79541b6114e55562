// Built without libpq: a PostgreSQL address is refused with the reason.
#include "server/storage.h"

namespace kestrin::server {

std::unique_ptr<Storage> OpenPostgresStorage(const std::string&) {
    throw StorageError("此版本的 kestrin-server 未带 PostgreSQL 支持（构建时缺少 libpq）");
}

}  // namespace kestrin::server

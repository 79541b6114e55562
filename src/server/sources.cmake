# kestrin-server: the look-up service. Built only when its libraries are
# installed (scripts/packages/server.txt); PostgreSQL support when libpq is.
if(HTTPLIB_FOUND AND SODIUM_FOUND AND SQLITE3_FOUND)
  set(KESTRIN_HAS_SERVER ON CACHE INTERNAL "kestrin-server is built")
  add_library(kestrin_server_lib STATIC
    server/attempt_limit.cpp
    server/auth.cpp
    server/form_fields.cpp
    server/lookup_service.cpp
    server/sqlite_storage.cpp
    server/week_calendar.cpp
    server/copy_keeping.cpp
    server/copy_service.cpp
    server/officer_session.cpp
    server/update_service.cpp)
  target_link_libraries(kestrin_server_lib PUBLIC kestrin_core kestrin_transfer_check PkgConfig::HTTPLIB PkgConfig::SODIUM PkgConfig::SQLITE3)
  if(LIBPQ_FOUND)
    target_sources(kestrin_server_lib PRIVATE server/pg_storage.cpp)
    target_link_libraries(kestrin_server_lib PUBLIC PkgConfig::LIBPQ)
    set(KESTRIN_HAS_POSTGRES ON CACHE INTERNAL "kestrin-server speaks PostgreSQL")
  else()
    target_sources(kestrin_server_lib PRIVATE server/pg_storage_missing.cpp)
    set(KESTRIN_HAS_POSTGRES OFF CACHE INTERNAL "kestrin-server speaks PostgreSQL")
  endif()
  add_executable(kestrin-server server/main.cpp)
  target_link_libraries(kestrin-server PRIVATE kestrin_server_lib CLI11::CLI11)
else()
  set(KESTRIN_HAS_SERVER OFF CACHE INTERNAL "kestrin-server is built")
  message(STATUS "kestrin-server skipped: cpp-httplib, libsodium or sqlite3 development files missing")
endif()

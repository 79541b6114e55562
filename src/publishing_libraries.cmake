# The libraries of publishing (src/cloud/) and of the look-up server
# (src/server/), found once; each part is built only when its own are there
# (scripts/packages/server.txt).
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(HTTPLIB QUIET IMPORTED_TARGET GLOBAL cpp-httplib)
  pkg_check_modules(QRENCODE QUIET IMPORTED_TARGET GLOBAL libqrencode)
  pkg_check_modules(ZLIB_PC QUIET IMPORTED_TARGET GLOBAL zlib)
  pkg_check_modules(SODIUM QUIET IMPORTED_TARGET GLOBAL libsodium)
  pkg_check_modules(SQLITE3 QUIET IMPORTED_TARGET GLOBAL sqlite3)
  pkg_check_modules(LIBPQ QUIET IMPORTED_TARGET GLOBAL libpq)
endif()

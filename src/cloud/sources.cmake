# The desktop side of publishing: one HTTP client (proxy aware) and the QR
# code picture. Optional: kestrin-cli gets its publish, qrcode commands and
# the desktop its 课表发布 menu only when these libraries are installed.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(HTTPLIB QUIET IMPORTED_TARGET cpp-httplib)
  pkg_check_modules(QRENCODE QUIET IMPORTED_TARGET libqrencode)
  pkg_check_modules(ZLIB_PC QUIET IMPORTED_TARGET zlib)
  pkg_check_modules(SODIUM QUIET IMPORTED_TARGET libsodium)
endif()
# The SHA-256 and package names both the client and kestrin-server check.
if(SODIUM_FOUND)
  add_library(kestrin_transfer_check STATIC cloud/sha256.cpp cloud/package_version.cpp)
  target_link_libraries(kestrin_transfer_check PUBLIC kestrin_core PkgConfig::SODIUM)
endif()
if(HTTPLIB_FOUND AND QRENCODE_FOUND AND ZLIB_PC_FOUND AND SODIUM_FOUND)
  set(KESTRIN_HAS_CLOUD ON CACHE INTERNAL "publishing commands are built")
  add_library(kestrin_cloud STATIC cloud/connection_settings.cpp cloud/publish_client.cpp cloud/qr_png.cpp
    cloud/copies_client.cpp cloud/update_client.cpp)
  target_link_libraries(kestrin_cloud PUBLIC kestrin_core kestrin_transfer_check PkgConfig::HTTPLIB PkgConfig::QRENCODE
                                             PkgConfig::ZLIB_PC)
  target_compile_definitions(kestrin_cloud PUBLIC KESTRIN_WITH_CLOUD=1)
else()
  set(KESTRIN_HAS_CLOUD OFF CACHE INTERNAL "publishing commands are built")
  message(STATUS "publishing commands skipped: cpp-httplib, libqrencode, libsodium or zlib development files missing")
endif()

# The desktop side of publishing: one HTTP client (proxy aware) and the QR
# code picture. Optional: kestrin-cli gets its publish, qrcode commands and
# the desktop its 课表发布 menu only when these libraries are installed.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(HTTPLIB QUIET IMPORTED_TARGET cpp-httplib)
  pkg_check_modules(QRENCODE QUIET IMPORTED_TARGET libqrencode)
  pkg_check_modules(ZLIB_PC QUIET IMPORTED_TARGET zlib)
endif()
if(HTTPLIB_FOUND AND QRENCODE_FOUND AND ZLIB_PC_FOUND)
  set(KESTRIN_HAS_CLOUD ON CACHE INTERNAL "publishing commands are built")
  add_library(kestrin_cloud STATIC cloud/connection_settings.cpp cloud/publish_client.cpp cloud/qr_png.cpp)
  target_link_libraries(kestrin_cloud PUBLIC kestrin_core PkgConfig::HTTPLIB PkgConfig::QRENCODE PkgConfig::ZLIB_PC)
  target_compile_definitions(kestrin_cloud PUBLIC KESTRIN_WITH_CLOUD=1)
else()
  set(KESTRIN_HAS_CLOUD OFF CACHE INTERNAL "publishing commands are built")
  message(STATUS "publishing commands skipped: cpp-httplib, libqrencode or zlib development files missing")
endif()

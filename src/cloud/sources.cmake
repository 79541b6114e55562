# The desktop side of publishing and of the project copies: one HTTP client
# (proxy aware), the QR code picture, uploads, downloads and the update
# check. Optional: kestrin-cli gets its publish, qrcode, upload, download and
# check-update commands and the desktop its 课表发布 and 上传/下载 menus only
# when these libraries are installed.
# The SHA-256 and package names both the client and kestrin-server check.
if(SODIUM_FOUND)
  add_library(kestrin_transfer_check STATIC cloud/sha256.cpp cloud/package_version.cpp)
  target_link_libraries(kestrin_transfer_check PUBLIC kestrin_core PRIVATE PkgConfig::SODIUM)
endif()
if(HTTPLIB_FOUND AND QRENCODE_FOUND AND ZLIB_PC_FOUND AND SODIUM_FOUND)
  set(KESTRIN_HAS_CLOUD ON CACHE INTERNAL "publishing commands are built")
  add_library(kestrin_cloud STATIC cloud/code_slips.cpp cloud/connection_settings.cpp cloud/publish_client.cpp
    cloud/publish_flow.cpp cloud/qr_png.cpp cloud/copies_client.cpp cloud/update_client.cpp cloud/upload_after_save.cpp)
  # The libraries stay private: no header of cloud/ exposes them, so the
  # programs linking it compile with their usual flags.
  target_link_libraries(kestrin_cloud PUBLIC kestrin_core kestrin_transfer_check
                        PRIVATE PkgConfig::HTTPLIB PkgConfig::QRENCODE PkgConfig::ZLIB_PC)
  # Only the files that register the commands know whether they exist, so
  # that the rest of the programs compiles the same either way.
  set_source_files_properties(cli/main.cpp ui/frame_menus.cpp ui/options_dialog.cpp
    PROPERTIES COMPILE_DEFINITIONS KESTRIN_WITH_CLOUD=1)
else()
  set(KESTRIN_HAS_CLOUD OFF CACHE INTERNAL "publishing commands are built")
  message(STATUS "publishing commands skipped: cpp-httplib, libqrencode, libsodium or zlib development files missing")
endif()

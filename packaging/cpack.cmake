# `cmake --build build --target package`: Debian packages made with CPack.
#   kestrin         the desktop program, the command line, help pages, the
#                   default template, the demo school and the desktop entry
#   kestrin-server  the publishing server with its systemd unit and its own
#                   system user (only when the server was built)
# The version is the project's own (top CMakeLists.txt), nowhere else.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kestrin")
set(CPACK_PACKAGE_VENDOR "Kestrin")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Kestrin developers <kestrin-dev@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/kestrin")
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")

set(CPACK_COMPONENTS_ALL desktop)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME "kestrin")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_COMPONENT_DESKTOP_DESCRIPTION
    "school timetabling for primary and secondary schools (砚川排课软件)\n\
Kestrin builds every class and teacher timetable of a school from its\n\
calendar, classes, courses, teachers and conditions, lets the timetable\n\
officer adjust them by hand with every move checked against the same\n\
rules, proves the result, and exchanges Excel workbooks. The package\n\
holds the desktop program, the command-line tool kestrin-cli, the help\n\
pages, the default timetable template and a demo school.")

if(TARGET kestrin-server)
  list(APPEND CPACK_COMPONENTS_ALL server)
  set(CPACK_DEBIAN_SERVER_PACKAGE_NAME "kestrin-server")
  set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
  set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
      "${CMAKE_CURRENT_LIST_DIR}/server/conffiles;${CMAKE_CURRENT_LIST_DIR}/server/postinst;${CMAKE_CURRENT_LIST_DIR}/server/prerm;${CMAKE_CURRENT_LIST_DIR}/server/postrm")
  set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_COMPONENT_SERVER_DESCRIPTION
      "timetable publishing server for schools (砚川排课软件)\n\
kestrin-server keeps the timetables a school's timetable officer\n\
publishes from Kestrin and serves them as pages made for phones:\n\
classes look up their week, teachers theirs with a personal code.\n\
It stores its data in SQLite (default) or PostgreSQL and runs as a\n\
systemd service under its own system user.")
endif()

include(CPack)

# `cmake --install`: the two programs, the help pages, the default timetable
# template and the demo school, and the desktop integration (menu entry,
# icon, the MIME types of project files so that a double-click opens them).
# Everything here belongs to the desktop package; packaging/cpack.cmake makes
# the Debian packages from these components.
include(GNUInstallDirs)

install(TARGETS kestrin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT desktop)

# The desktop program and its help pages install with its target (src/app).
install(FILES ${CMAKE_BINARY_DIR}/templates/课表模版.xls DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrin/templates
        COMPONENT desktop)
install(FILES ${PROJECT_SOURCE_DIR}/samples/demo.qvtbx DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrin/samples
        COMPONENT desktop)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/kestrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT desktop)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kestrin.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT desktop)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kestrin-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kestrin.xml COMPONENT desktop)

# Each package's changelog and copyright, as Debian keeps them.
find_program(GZIP_PROGRAM gzip)
set(kestrin_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${kestrin_changelog_gz}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${kestrin_changelog_gz}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog VERBATIM)
add_custom_target(kestrin-changelog ALL DEPENDS ${kestrin_changelog_gz})
foreach(component desktop server)
  if(component STREQUAL "desktop")
    set(package kestrin)
  else()
    set(package kestrin-server)
  endif()
  install(FILES ${kestrin_changelog_gz} ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# The publishing server, when it was built: its program, a systemd unit that
# runs it under its own user, and its settings file.
if(TARGET kestrin-server)
  install(TARGETS kestrin-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/server/kestrin-server.service
          DESTINATION /lib/systemd/system COMPONENT server)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/server/kestrin-server.default
          DESTINATION /etc/default RENAME kestrin-server COMPONENT server)
  # The administrator's guide, where the unit's Documentation= line points.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/server-administration.md
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrin-server RENAME README.server.md COMPONENT server)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/cpack.cmake)

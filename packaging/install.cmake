# `cmake --install`: the two programs, the help pages, the default timetable
# template and the demo school, and the desktop integration (menu entry,
# icon, the MIME types of project files so that a double-click opens them).
include(GNUInstallDirs)

install(TARGETS kestrin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop program and its help pages install with its target (src/app).
install(FILES ${CMAKE_BINARY_DIR}/templates/课表模版.xls DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrin/templates)
install(FILES ${PROJECT_SOURCE_DIR}/samples/demo.qvtbx DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrin/samples)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/kestrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kestrin.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kestrin-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kestrin.xml)

# The settings store shared by the command line and the desktop program,
# kept with QSettings: outside kestrin_core, which never includes Qt.
find_package(Qt6 REQUIRED COMPONENTS Core)
add_library(kestrin_profile STATIC profile/qsettings_profile.cpp)
target_include_directories(kestrin_profile PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(kestrin_profile PUBLIC kestrin_core Qt6::Core)
target_link_libraries(kestrin-cli PRIVATE kestrin_profile)

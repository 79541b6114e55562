# kestrin: the desktop program.
add_executable(kestrin app/main.cpp)
target_link_libraries(kestrin PRIVATE kestrin_ui kestrin_profile)
install(TARGETS kestrin RUNTIME DESTINATION bin COMPONENT desktop)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/help/ DESTINATION share/kestrin/help COMPONENT desktop)

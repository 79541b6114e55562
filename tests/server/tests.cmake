# The look-up server and the publishing commands, labelled "server". The
# PostgreSQL half of the suite runs under with_postgres.sh, which starts a
# throw-away cluster (skipped with a message when PostgreSQL is missing);
# the browser test needs chromium.
if(KESTRIN_HAS_SERVER)
  add_executable(server_test server/server_fixture.cpp server/server_test.cpp)
  target_link_libraries(server_test PRIVATE kestrin_server_lib kestrin_test_support GTest::gtest_main)
  target_include_directories(server_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/server)
  gtest_discover_tests(server_test TEST_FILTER "*sqlite*" PROPERTIES LABELS server DISCOVERY_TIMEOUT 60)

  add_test(NAME server_postgresql
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/server/with_postgres.sh $<TARGET_FILE:server_test> --gtest_filter=*postgresql*)
  set_tests_properties(server_postgresql PROPERTIES LABELS server SKIP_RETURN_CODE 77 TIMEOUT 120)

  if(KESTRIN_HAS_CLOUD)
    add_executable(server_cli_test server/server_cli_test.cpp)
    target_link_libraries(server_cli_test PRIVATE kestrin_test_support PkgConfig::HTTPLIB GTest::gtest_main)
    target_compile_definitions(server_cli_test PRIVATE
      KESTRIN_SERVER="$<TARGET_FILE:kestrin-server>"
      KESTRIN_CLI="$<TARGET_FILE:kestrin-cli>"
      KESTRIN_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
    add_dependencies(server_cli_test kestrin-server kestrin-cli)
    gtest_discover_tests(server_cli_test PROPERTIES LABELS server DISCOVERY_TIMEOUT 60)

    add_test(NAME server_browser
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/server/browser_test.sh $<TARGET_FILE:kestrin-server>
              $<TARGET_FILE:kestrin-cli> ${PROJECT_SOURCE_DIR}/samples/demo.qvtbx ${PROJECT_SOURCE_DIR}/docs/screenshots)
    set_tests_properties(server_browser PROPERTIES LABELS server SKIP_RETURN_CODE 77 TIMEOUT 180)
  endif()
endif()

# Project copies and update packages, through the desktop's client.
if(KESTRIN_HAS_SERVER AND KESTRIN_HAS_CLOUD)
  add_executable(copies_test server/server_fixture.cpp server/copies_test.cpp)
  target_link_libraries(copies_test PRIVATE kestrin_server_lib kestrin_cloud kestrin_test_support GTest::gtest_main)
  target_include_directories(copies_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/server)
  gtest_discover_tests(copies_test TEST_FILTER "-*postgresql*" PROPERTIES LABELS server DISCOVERY_TIMEOUT 60)
  # 课表发布 as the desktop runs it, then the look-up against the dump.
  add_executable(publish_flow_test server/server_fixture.cpp server/publish_flow_test.cpp)
  target_link_libraries(publish_flow_test PRIVATE kestrin_server_lib kestrin_cloud kestrin_test_support GTest::gtest_main)
  target_include_directories(publish_flow_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/server)
  target_compile_definitions(publish_flow_test PRIVATE KESTRIN_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
  gtest_discover_tests(publish_flow_test PROPERTIES LABELS server DISCOVERY_TIMEOUT 60)
  add_test(NAME copies_postgresql
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/server/with_postgres.sh $<TARGET_FILE:copies_test> --gtest_filter=*postgresql*)
  set_tests_properties(copies_postgresql PROPERTIES LABELS server SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()
if(KESTRIN_HAS_SERVER AND KESTRIN_HAS_CLOUD)
  add_test(NAME copies_cli
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/server/copies_cli_test.sh $<TARGET_FILE:kestrin-server>
            $<TARGET_FILE:kestrin-cli> ${PROJECT_SOURCE_DIR}/samples/demo.qvtbx)
  set_tests_properties(copies_cli PROPERTIES LABELS server TIMEOUT 120)
endif()

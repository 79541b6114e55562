kestrin_add_test(cli_test cli/cli_test.cpp cli/lesson_counts_test.cpp persist/archive_fixture.cpp)
target_compile_definitions(cli_test PRIVATE
  KESTRIN_CLI="$<TARGET_FILE:kestrin-cli>"
  KESTRIN_MAKE_DEMO="$<TARGET_FILE:kestrin-make-demo>"
  KESTRIN_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
add_dependencies(cli_test kestrin-cli kestrin-make-demo)

kestrin_add_test(edit_cli_test cli/edit_cli_test.cpp)
target_compile_definitions(edit_cli_test PRIVATE KESTRIN_CLI="$<TARGET_FILE:kestrin-cli>")
add_dependencies(edit_cli_test kestrin-cli)

# Workbook component: model, both codecs, hostile input, and the interplay
# with independent readers and writers (label "interop").
kestrin_add_test(workbook_tests
  workbook/sheet_test.cpp
  workbook/round_trip_test.cpp
  workbook/hostile_input_test.cpp
  workbook/report_test.cpp
  workbook/fixtures_test.cpp
  workbook/xls_records_test.cpp
)
target_compile_definitions(workbook_tests PRIVATE
  KESTRIN_SPREADSHEET_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/workbook/fixtures")

add_executable(workbook_interop_tool workbook/interop_tool.cpp)
target_link_libraries(workbook_interop_tool PRIVATE kestrin_core)

# The independent readers (python3-xlrd, python3-openpyxl) check files we
# write; we read files they and LibreOffice wrote. Skipped (77) when the
# oracles beside the repository or the python modules are missing.
add_test(NAME workbook_interop
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/workbook/interop.sh
          $<TARGET_FILE:workbook_interop_tool> $<TARGET_FILE:kestrin-cli>
          ${PROJECT_SOURCE_DIR}/../shared/oracles ${CMAKE_CURRENT_SOURCE_DIR}/workbook/fixtures
          ${CMAKE_CURRENT_BINARY_DIR}/workbook_interop)
set_tests_properties(workbook_interop PROPERTIES LABELS interop SKIP_RETURN_CODE 77 TIMEOUT 600)

# The command line's contract: an unreadable workbook exits 1 with a reason.
add_test(NAME workbook_cli_unreadable
  COMMAND bash -c "out=$($<TARGET_FILE:kestrin-cli> sheet \"$0\" 2>&1 >/dev/null); rc=$?; echo \"$out\"; [ $rc -eq 1 ] && [[ $out == *无法读取工作簿* ]]"
          ${CMAKE_CURRENT_SOURCE_DIR}/workbook/tests.cmake)
set_tests_properties(workbook_cli_unreadable PROPERTIES LABELS core)

# Texts that are not characters (here from the fuzz regressions) reach the
# JSON description as U+FFFD: `sheet --json` exits 0 with valid JSON.
add_test(NAME workbook_cli_invalid_characters
  COMMAND bash -c "$0 sheet \"$1\" --json | python3 -c 'import json, sys; t = json.dumps(json.load(sys.stdin), ensure_ascii=False); assert \"\\ufffd高一\" in t, t'"
          $<TARGET_FILE:kestrin-cli> ${PROJECT_SOURCE_DIR}/fuzz/regressions/xlsx/invalid-character-references.xlsx)
set_tests_properties(workbook_cli_invalid_characters PROPERTIES LABELS core)

# The data workbook: round trips, the layout of what export writes, the
# import's rules and messages on hand-made workbooks, and the command line.
kestrin_add_test(data_workbook_tests
  exchange/data_workbook/round_trip_test.cpp
  exchange/data_workbook/import_rules_test.cpp
  exchange/data_workbook/export_layout_test.cpp
  exchange/data_workbook/cli_test.cpp
)
target_compile_definitions(data_workbook_tests PRIVATE
  KESTRIN_DATA_WORKBOOK_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/exchange/data_workbook"
  KESTRIN_CLI="$<TARGET_FILE:kestrin-cli>"
  KESTRIN_DEMO_PROJECT="${PROJECT_SOURCE_DIR}/samples/demo.qvtbx")
add_dependencies(data_workbook_tests kestrin-cli)

# The exported workbook read by python3-xlrd and by LibreOffice. Skipped
# (77) without python3-xlrd.
add_test(NAME data_workbook_interop
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/exchange/data_workbook/interop.sh
          $<TARGET_FILE:kestrin-cli> ${PROJECT_SOURCE_DIR}/samples/demo.qvtbx
          ${CMAKE_CURRENT_BINARY_DIR}/data_workbook_interop)
set_tests_properties(data_workbook_interop PROPERTIES LABELS interop SKIP_RETURN_CODE 77 TIMEOUT 300)

# Students, choices and teaching classes through the data workbook.
kestrin_add_test(electives_sheets_test exchange/data_workbook/electives_sheets_test.cpp)

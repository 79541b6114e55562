# Timetable workbooks from templates and the school master workbook.
kestrin_add_test(timetable_export_tests
  exchange/timetable_export/template_test.cpp
  exchange/timetable_export/writer_test.cpp
  exchange/timetable_export/export_test.cpp
  exchange/timetable_export/master_test.cpp
  exchange/timetable_export/cli_timetables_test.cpp
)
target_compile_definitions(timetable_export_tests PRIVATE
  KESTRIN_CLI="$<TARGET_FILE:kestrin-cli>"
  KESTRIN_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
add_dependencies(timetable_export_tests kestrin-cli)

# The demo school's timetables read by python3-xlrd and, when installed,
# LibreOffice. Skipped (77) without python3-xlrd.
add_test(NAME timetable_export_interop
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/exchange/timetable_export/interop.sh
          $<TARGET_FILE:kestrin-cli> ${PROJECT_SOURCE_DIR}/samples/demo.qvtbx
          ${CMAKE_CURRENT_BINARY_DIR}/timetable_export_interop)
set_tests_properties(timetable_export_interop PROPERTIES LABELS interop SKIP_RETURN_CODE 77 TIMEOUT 600)

# The students' weeks, the rosters and the teaching rooms of 选班排课 as workbooks.
kestrin_add_test(student_workbooks_test exchange/electives/student_workbooks_test.cpp)

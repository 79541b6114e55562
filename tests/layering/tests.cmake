# The folders of src/ include one way (docs/architecture.md), and the core
# never includes Qt. The fixtures prove the check fails on each kind of fault.
add_test(NAME layering_src
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src -P ${CMAKE_CURRENT_SOURCE_DIR}/layering/check_layers.cmake)
set_tests_properties(layering_src PROPERTIES LABELS core)

foreach(fault reversed qt_in_core side_by_side)
  add_test(NAME layering_catches_${fault}
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_CURRENT_SOURCE_DIR}/layering/fixtures/${fault}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/layering/check_layers.cmake)
endforeach()
# Each must fail with its own fault named, and nothing else counted.
set_tests_properties(layering_catches_reversed PROPERTIES LABELS core PASS_REGULAR_EXPRESSION
  "model/record.h: includes editing/session.h, but editing/ does not come before model/\n.*1 include")
set_tests_properties(layering_catches_qt_in_core PROPERTIES LABELS core PASS_REGULAR_EXPRESSION
  "rules/rule.cpp: includes QString; the core never includes Qt\n.*1 include")
set_tests_properties(layering_catches_side_by_side PROPERTIES LABELS core PASS_REGULAR_EXPRESSION
  "cli/main.cpp: includes ui/window.h, but ui/ does not come before cli/\n.*1 include")

# No widget writes to the model: every change goes through a core operation
# inside the project's history. The fixture proves the check sees a write.
add_test(NAME ui_writes_no_model
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/layering/check_ui_model_writes.sh ${PROJECT_SOURCE_DIR}/src/ui)
set_tests_properties(ui_writes_no_model PROPERTIES LABELS core)
add_test(NAME ui_writes_check_catches_a_write
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/layering/check_ui_model_writes.sh
          ${CMAKE_CURRENT_SOURCE_DIR}/layering/fixtures/ui_writes)
set_tests_properties(ui_writes_check_catches_a_write PROPERTIES LABELS core PASS_REGULAR_EXPRESSION
  "lock_column.cpp:2:void toggle")

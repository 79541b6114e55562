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

# The window's repaint after a move on a large school (Qt offscreen).
if(TARGET kestrin_ui)
  add_executable(repaint_bench repaint_bench.cpp)
  target_include_directories(repaint_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(repaint_bench PRIVATE kestrin_ui kestrin_test_support)
endif()

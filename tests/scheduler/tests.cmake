kestrin_add_test(default_rules_test scheduler/default_rules_test.cpp)
kestrin_add_test(scheduler_test
  scheduler/placement_test.cpp
  scheduler/group_and_pair_lessons_test.cpp
  scheduler/input_check_test.cpp
  scheduler/scheduling_run_test.cpp)
target_include_directories(scheduler_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(scheduler_test PRIVATE KESTRIN_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
kestrin_add_test(schedule_cli_test scheduler/schedule_cli_test.cpp)
target_compile_definitions(schedule_cli_test PRIVATE
  KESTRIN_CLI="$<TARGET_FILE:kestrin-cli>"
  KESTRIN_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
add_dependencies(schedule_cli_test kestrin-cli)
kestrin_add_test(school_generator_test scheduler/school_generator_test.cpp)
target_compile_definitions(school_generator_test PRIVATE KESTRIN_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
kestrin_add_test(completion_test scheduler/completion_test.cpp)
target_include_directories(completion_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
kestrin_add_test(sectioning_test scheduler/sectioning_test.cpp)
kestrin_add_test(block_lessons_test scheduler/block_lessons_test.cpp)
target_include_directories(block_lessons_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

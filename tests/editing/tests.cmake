kestrin_add_test(editing_test
  editing/class_edit_session_test.cpp
  editing/move_verdict_test.cpp
  editing/hand_edit_faults_test.cpp
  editing/condition_pages_schedule_test.cpp
  editing/condition_pages_test.cpp
  editing/data_entry_test.cpp
  editing/data_integrity_test.cpp
  editing/entry_random_test.cpp
  editing/hours_assignment_test.cpp
  editing/options_form_test.cpp
  editing/print_and_copy_test.cpp
  editing/project_history_test.cpp
  editing/page_sessions_test.cpp
  editing/project_session_test.cpp
  editing/rename_class_test.cpp
  editing/rule_dialogs_test.cpp
  editing/legacy_reread_test.cpp
  editing/teacher_filter_test.cpp
  editing/timetable_display_test.cpp
  editing/teacher_editing_test.cpp
  editing/fixed_lessons_test.cpp
  editing/random_teacher_moves_test.cpp
  persist/legacy_folder_builder.cpp
)
kestrin_add_test(publication_test editing/publication_test.cpp)
kestrin_add_test(electives_session_test editing/electives_session_test.cpp)
kestrin_add_test(block_moves_test editing/block_moves_test.cpp)
target_include_directories(block_moves_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

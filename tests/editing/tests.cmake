kestrin_add_test(editing_test
  editing/class_edit_session_test.cpp
  editing/options_form_test.cpp
  editing/project_session_test.cpp
  editing/rename_class_test.cpp
  editing/teacher_filter_test.cpp
  editing/timetable_display_test.cpp
)

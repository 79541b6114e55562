# The operations behind the desktop program's commands and views: the
# current project and its flows, the class rename, what the timetable
# views show, the teacher list's filters and the data-entry wizard.
target_sources(kestrin_core PRIVATE
  editing/assignment_step.cpp
  editing/class_lists.cpp
  editing/course_step.cpp
  editing/data_entry_session.cpp
  editing/entry_grid.cpp
  editing/entry_names.cpp
  editing/entry_references.cpp
  editing/project_session.cpp
  editing/rename_class.cpp
  editing/school_step.cpp
  editing/substitute_teacher.cpp
  editing/teacher_filter.cpp
  editing/teacher_step.cpp
  editing/timetable_display.cpp
  editing/weekly_hours_step.cpp
)

# The operations behind the desktop program's commands and views: the
# current project and its flows, the class rename, what the timetable
# views show and the teacher list's filters.
target_sources(kestrin_core PRIVATE
  editing/open_project.cpp
  editing/project_session.cpp
  editing/pending_column.cpp
  editing/rename_class.cpp
  editing/teacher_filter.cpp
  editing/timetable_display.cpp
)

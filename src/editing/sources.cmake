# The operations behind the desktop program's commands and views: the
# current project and its flows, the class rename, what the timetable
# views show and the teacher list's filters, and the class view's editing
# session with its undo history and edit scripts.
target_sources(kestrin_core PRIVATE
  editing/class_edit_session.cpp
  editing/class_moves.cpp
  editing/edit_history.cpp
  editing/edit_script.cpp
  editing/open_project.cpp
  editing/options_form.cpp
  editing/pending_column.cpp
  editing/pending_placement.cpp
  editing/print_sheets.cpp
  editing/project_session.cpp
  editing/run_outcome.cpp
  editing/timetable_changes.cpp
  editing/rename_class.cpp
  editing/teacher_filter.cpp
  editing/timetable_display.cpp
)

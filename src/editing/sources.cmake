# The operations behind the desktop program's commands and views: the
# current project and its flows, the class rename, what the timetable
# views show, the teacher and class lists' filters, the class view's editing
# session with its undo history and edit scripts, the data-entry wizard and
# the condition pages (exclusions, double periods, merged classes, blocked
# slots, synchronised courses, public rooms), the three rule windows
# (placement grades, course and teacher maxima) and the re-reading of an old
# data folder.
target_sources(kestrin_core PRIVATE
  editing/access_codes.cpp
  editing/assignment_step.cpp
  editing/block_moves.cpp
  editing/student_codes.cpp
  editing/class_edit_session.cpp
  editing/class_list.cpp
  editing/class_lists.cpp
  editing/class_moves.cpp
  editing/click_moves.cpp
  editing/structure_guard.cpp
  editing/move_verdict.cpp
  editing/clipboard_block.cpp
  editing/conditions/blocked_slots.cpp
  editing/conditions/double_periods.cpp
  editing/conditions/exclusions.cpp
  editing/conditions/merged_classes.cpp
  editing/conditions/public_rooms.cpp
  editing/conditions/sync_courses.cpp
  editing/course_step.cpp
  editing/data_entry_session.cpp
  editing/electives_prints.cpp
  editing/electives_session.cpp
  editing/edit_history.cpp
  editing/model_sections.cpp
  editing/project_history.cpp
  editing/project_script_actions.cpp
  editing/project_step.cpp
  editing/edit_script.cpp
  editing/entry_grid.cpp
  editing/entry_names.cpp
  editing/entry_references.cpp
  editing/open_project.cpp
  editing/options_form.cpp
  editing/pending_column.cpp
  editing/pending_placement.cpp
  editing/print_sheets.cpp
  editing/project_session.cpp
  editing/run_outcome.cpp
  editing/timetable_changes.cpp
  editing/rename_class.cpp
  editing/scheduling_flow.cpp
  editing/school_table_session.cpp
  editing/school_step.cpp
  editing/substitute_teacher.cpp
  editing/teacher_filter.cpp
  editing/teacher_lock.cpp
  editing/teacher_step.cpp
  editing/timetable_display.cpp
  editing/weekly_hours_step.cpp
  editing/teacher_moves.cpp
  editing/teacher_edit_session.cpp
  editing/teacher_substitution.cpp
  editing/fixed_lessons.cpp
  editing/fixed_lesson_page.cpp
  editing/pin_lessons.cpp
  editing/legacy_reread.cpp
  editing/rule_dialogs/check_list.cpp
  editing/rule_dialogs/course_maxima.cpp
  editing/rule_dialogs/course_rows.cpp
  editing/rule_dialogs/maxima_lists.cpp
  editing/rule_dialogs/placement_grades.cpp
  editing/rule_dialogs/teacher_maxima.cpp
  editing/teacher_script_actions.cpp
  editing/teacher_work.cpp
)

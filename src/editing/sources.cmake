# The operations behind the desktop program's commands and views: the
# current project and its flows, the class rename, what the timetable
# views show, the teacher and class lists' filters, and the condition pages
# (exclusions, double periods, merged classes, blocked slots, synchronised
# courses, public rooms).
target_sources(kestrin_core PRIVATE
  editing/class_list.cpp
  editing/conditions/blocked_slots.cpp
  editing/conditions/double_periods.cpp
  editing/conditions/exclusions.cpp
  editing/conditions/merged_classes.cpp
  editing/conditions/public_rooms.cpp
  editing/conditions/sync_courses.cpp
  editing/project_session.cpp
  editing/rename_class.cpp
  editing/teacher_filter.cpp
  editing/timetable_display.cpp
)

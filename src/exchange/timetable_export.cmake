# Timetable workbooks from the school's template, and the school master workbook.
target_sources(kestrin_core PRIVATE
  exchange/school_master_workbook.cpp
  exchange/template_choice.cpp
  exchange/template_default.cpp
  exchange/template_layout.cpp
  exchange/template_summary.cpp
  exchange/student_workbooks.cpp
  exchange/timetable_books.cpp
  exchange/timetable_export.cpp
  exchange/timetable_paths.cpp
  exchange/timetable_start.cpp
  exchange/timetable_writer.cpp
)

# The publication of the timetables for the look-up server.
target_sources(kestrin_core PRIVATE exchange/publication.cpp exchange/lookup_pages.cpp exchange/lookup_folder.cpp)

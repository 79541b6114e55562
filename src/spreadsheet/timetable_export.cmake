# Timetable workbooks from the school's template, and the school master workbook.
target_sources(kestrin_core PRIVATE
  spreadsheet/school_master_workbook.cpp
  spreadsheet/template_choice.cpp
  spreadsheet/template_default.cpp
  spreadsheet/template_layout.cpp
  spreadsheet/template_summary.cpp
  spreadsheet/timetable_books.cpp
  spreadsheet/timetable_export.cpp
  spreadsheet/timetable_paths.cpp
  spreadsheet/timetable_start.cpp
  spreadsheet/timetable_writer.cpp
)

# The data workbook (export and import of a whole school) and its master sheets.
target_sources(kestrin_core PRIVATE
  spreadsheet/data_workbook_export.cpp
  spreadsheet/data_workbook_import.cpp
  spreadsheet/data_workbook_import_sheets.cpp
  spreadsheet/data_workbook_layout.cpp
  spreadsheet/data_workbook_settings.cpp
  spreadsheet/master_sheets.cpp
)

# The data workbook (export and import of a whole school) and its master sheets.
target_sources(kestrin_core PRIVATE
  exchange/data_workbook_export.cpp
  exchange/data_workbook_import.cpp
  exchange/data_workbook_import_sheets.cpp
  exchange/data_workbook_layout.cpp
  exchange/data_workbook_settings.cpp
  exchange/electives_sheets.cpp
  exchange/master_sheets.cpp
)

# The workbook component: one model, the .xls and .xlsx codecs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBGSF REQUIRED IMPORTED_TARGET libgsf-1)
find_package(pugixml REQUIRED)

target_sources(kestrin_core PRIVATE
  spreadsheet/cell_format.cpp
  spreadsheet/cell_range.cpp
  spreadsheet/container.cpp
  spreadsheet/format_table.cpp
  spreadsheet/sheet.cpp
  spreadsheet/text_codec.cpp
  spreadsheet/workbook.cpp
  spreadsheet/workbook_io.cpp
  spreadsheet/workbook_report.cpp
  spreadsheet/xls_reader.cpp
  spreadsheet/xls_writer.cpp
  spreadsheet/xlsx_reader.cpp
  spreadsheet/xlsx_writer.cpp
)
target_link_libraries(kestrin_core PRIVATE PkgConfig::LIBGSF pugixml::pugixml)

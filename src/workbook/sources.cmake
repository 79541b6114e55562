# The workbook component: one model, the .xls and .xlsx codecs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBGSF REQUIRED IMPORTED_TARGET libgsf-1)
find_package(pugixml REQUIRED)

target_sources(kestrin_core PRIVATE
  workbook/cell_format.cpp
  workbook/cell_range.cpp
  workbook/container.cpp
  workbook/format_table.cpp
  workbook/sheet.cpp
  workbook/text_codec.cpp
  workbook/workbook.cpp
  workbook/workbook_io.cpp
  workbook/workbook_report.cpp
  workbook/xls_reader.cpp
  workbook/xls_writer.cpp
  workbook/xlsx_reader.cpp
  workbook/xlsx_writer.cpp
)
target_link_libraries(kestrin_core PRIVATE PkgConfig::LIBGSF pugixml::pugixml)

# The desktop program's widgets: main window, navigation, pages, dialogs,
# timetable views and progress windows. Widgets show the model and call
# core operations; they decide nothing themselves.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
add_library(kestrin_ui STATIC
  ui/arr_feature_dialog.cpp
  ui/blocked_slots_page.cpp
  ui/check_tables.cpp
  ui/chinese_font.cpp
  ui/qt_translations.cpp
  ui/class_timetable_view.cpp
  ui/clipboard_commands.cpp
  ui/completion_commands.cpp
  ui/completion_dialog.cpp
  ui/completion_proofs.cpp
  ui/condition_commands.cpp
  ui/data_commands.cpp
  ui/data_entry_wizard.cpp
  ui/double_period_page.cpp
  ui/electives_chart.cpp
  ui/electives_sections_tab.cpp
  ui/electives_settings_tab.cpp
  ui/electives_students_tab.cpp
  ui/electives_tables.cpp
  ui/electives_week_tab.cpp
  ui/electives_window.cpp
  ui/entry_widgets.cpp
  ui/exclusion_page.cpp
  ui/frame_menus.cpp
  ui/grid_step_pages.cpp
  ui/hand_arr_dlg.cpp
  ui/legacy_commands.cpp
  ui/help_pages.cpp
  ui/help_window.cpp
  ui/list_step_pages.cpp
  ui/main_dlg.cpp
  ui/main_frame.cpp
  ui/maxima_dialogs.cpp
  ui/maxima_panel.cpp
  ui/merged_class_page.cpp
  ui/pick_lists.cpp
  ui/page.h
  ui/options_dialog.cpp
  ui/print_commands.cpp
  ui/progress_bar.cpp
  ui/progress_dialog.cpp
  ui/project_file_dialog.cpp
  ui/qt_prompter.cpp
  ui/quality_window.cpp
  ui/rename_class_dialog.cpp
  ui/report_list.cpp
  ui/report_forwarder.cpp
  ui/restore_dialog.cpp
  ui/room_dialogs.cpp
  ui/room_windows.cpp
  ui/saved_locations_dialog.cpp
  ui/scheduling_commands.cpp
  ui/session_signals.cpp
  ui/school_table_view.cpp
  ui/sheet_printer.cpp
  ui/slot_paint_grid.cpp
  ui/start_dialog.cpp
  ui/statistics_windows.cpp
  ui/style_dialog.cpp
  ui/sync_course_dialog.cpp
  ui/template_dialog.cpp
  ui/teacher_timetable_view.cpp
  ui/teacher_work_tip.cpp
  ui/timetable_commands.cpp
  ui/timetable_grid.cpp
  ui/two_line_cells.cpp
)
set_target_properties(kestrin_ui PROPERTIES AUTOMOC ON)
target_include_directories(kestrin_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(kestrin_ui PUBLIC kestrin_core Qt6::Widgets Qt6::PrintSupport)
target_compile_definitions(kestrin_ui PUBLIC QT_NO_KEYWORDS)

# 课表发布, 撤销发布, 课表查询二维码 and 发布到文件夹 when the publishing
# libraries are installed.
if(KESTRIN_HAS_CLOUD)
  target_sources(kestrin_ui PRIVATE ui/publish_commands.cpp ui/qr_code_window.cpp ui/copies_commands.cpp ui/download_window.cpp)
  target_link_libraries(kestrin_ui PUBLIC kestrin_cloud)
endif()

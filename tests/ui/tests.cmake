# Widget tests of the desktop program, on Qt's offscreen platform. Labelled
# "ui" (the sanitizer runs select "core").
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

function(kestrin_add_ui_test name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE kestrin_ui kestrin_test_support Qt6::Test)
  target_compile_definitions(${name} PRIVATE KESTRIN_DEMO_PROJECT="${PROJECT_SOURCE_DIR}/samples/demo.qvtbx")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS ui TIMEOUT 180
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

kestrin_add_ui_test(main_window_test ui/main_window_test.cpp)
kestrin_add_ui_test(condition_pages_ui_test ui/condition_pages_test.cpp)
kestrin_add_ui_test(progress_dialog_test ui/progress_dialog_test.cpp)
kestrin_add_ui_test(completion_window_test ui/completion_window_test.cpp)
kestrin_add_ui_test(class_edit_view_test ui/class_edit_view_test.cpp)
kestrin_add_ui_test(data_entry_wizard_test ui/data_entry_wizard_test.cpp)
kestrin_add_ui_test(teacher_edit_view_test ui/teacher_edit_view_test.cpp)
kestrin_add_ui_test(history_ui_test ui/history_test.cpp)
kestrin_add_ui_test(report_windows_test ui/report_windows_test.cpp)
kestrin_add_ui_test(clipboard_test ui/clipboard_test.cpp)
kestrin_add_ui_test(qt_translations_test ui/qt_translations_test.cpp)
set_property(TEST qt_translations_test APPEND PROPERTY ENVIRONMENT "LANG=en_US.UTF-8" "LC_ALL=en_US.UTF-8")
kestrin_add_ui_test(rule_dialogs_test ui/rule_dialogs_test.cpp persist/legacy_folder_builder.cpp)
# Against the real kestrin-server, so only where both are built.
if(KESTRIN_HAS_CLOUD AND KESTRIN_HAS_SERVER)
  kestrin_add_ui_test(upload_after_save_test ui/upload_after_save_test.cpp)
  target_compile_definitions(upload_after_save_test PRIVATE KESTRIN_SERVER="$<TARGET_FILE:kestrin-server>")
  add_dependencies(upload_after_save_test kestrin-server)
endif()

# Screenshots of the main pages for the documentation (scripts/screenshots.sh).
add_executable(kestrin-screenshots ui/screenshots.cpp ui/electives_screenshots.cpp)
set_target_properties(kestrin-screenshots PROPERTIES AUTOMOC ON)
target_link_libraries(kestrin-screenshots PRIVATE kestrin_ui kestrin_test_support Qt6::Test)
# The windows of 上传, 下载 and 检测更新 when they are built.
if(KESTRIN_HAS_CLOUD)
  target_sources(kestrin-screenshots PRIVATE ui/copies_screenshots.cpp)
  target_compile_definitions(kestrin-screenshots PRIVATE KESTRIN_WITH_CLOUD=1)
endif()
kestrin_add_ui_test(electives_window_test ui/electives_window_test.cpp)

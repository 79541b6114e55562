target_sources(kestrin-cli PRIVATE
  cli/main.cpp
  cli/cmd_info.cpp
  cli/cmd_dump.cpp
  cli/cmd_convert.cpp
  cli/cmd_sheet.cpp
  cli/project_io.cpp
  cli/project_command.cpp
  cli/cmd_check.cpp
  cli/cmd_why.cpp
  cli/cmd_quality.cpp
  cli/cmd_stats.cpp
  cli/cmd_import_legacy.cpp
  cli/cmd_backups.cpp
  cli/cmd_timetables.cpp
  cli/cmd_schedule.cpp
  cli/cmd_complete.cpp
  cli/completion_output.cpp
  cli/cmd_clear.cpp
  cli/cmd_edit.cpp
  cli/timetable_output.cpp
  cli/cmd_export.cpp
  cli/cmd_import.cpp
  cli/cmd_generate.cpp
  cli/cmd_access_codes.cpp
  cli/access_code_save.cpp
  cli/cmd_electives.cpp
)
if(KESTRIN_HAS_CLOUD)
  target_sources(kestrin-cli PRIVATE cli/cmd_publish.cpp cli/cmd_copies.cpp cli/cmd_check_update.cpp)
  target_link_libraries(kestrin-cli PRIVATE kestrin_cloud)
endif()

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
  cli/cmd_generate.cpp
)

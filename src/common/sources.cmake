target_sources(kestrin_core PRIVATE
  common/clock.cpp
  common/help_folder.cpp
  common/profile.cpp
  common/system_error_text.cpp
  common/text_format.cpp
  common/version.cpp
)
# Help pages ship beside the program; from the build tree they are read in place.
set_source_files_properties(common/help_folder.cpp PROPERTIES
  COMPILE_DEFINITIONS KESTRIN_SOURCE_HELP_DIR="${PROJECT_SOURCE_DIR}/docs/help")
# The version is written in one place, the project's own version.
set_source_files_properties(common/version.cpp PROPERTIES
  COMPILE_DEFINITIONS KESTRIN_VERSION="${PROJECT_VERSION}")

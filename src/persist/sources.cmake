target_sources(kestrin_core PRIVATE
  persist/text_codec.cpp
  persist/byte_stream.cpp
  persist/atomic_file.cpp
  persist/save_target.cpp
  persist/archive_writer.cpp
  persist/archive_reader.cpp
  persist/project_archive.cpp
  persist/model_json.cpp
  persist/legacy_records.cpp
  persist/legacy_data.cpp
  persist/legacy_timetables.cpp
  persist/user_folders.cpp
  persist/backup.cpp
  persist/backup_pruning.cpp
  persist/recent_tasks.cpp
)

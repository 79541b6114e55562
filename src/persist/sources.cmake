target_sources(kestrin_core PRIVATE
  persist/text_codec.cpp
  persist/byte_stream.cpp
  persist/atomic_file.cpp
  persist/archive_writer.cpp
  persist/archive_reader.cpp
  persist/project_archive.cpp
  persist/model_json.cpp
)

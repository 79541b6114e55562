target_sources(kestrin_test_support PRIVATE
  support/school_builder.cpp
  support/run_command.cpp
  support/server_process.cpp
  support/small_publication.cpp
)

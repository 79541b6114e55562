# The look-up server under load (bench/lookup_cli.sh drives it).
if(KESTRIN_HAS_SERVER)
  add_executable(kestrin-lookup-load lookup_load.cpp)
  target_link_libraries(kestrin-lookup-load PRIVATE PkgConfig::HTTPLIB)
endif()

kestrin_add_test(archive_test persist/archive_test.cpp persist/archive_fixture.cpp)
kestrin_add_test(electives_archive_test persist/electives_archive_test.cpp persist/access_codes_archive_test.cpp
                 persist/archive_fixture.cpp)
kestrin_add_test(legacy_data_test persist/legacy_data_test.cpp persist/legacy_folder_builder.cpp)
kestrin_add_test(backup_test persist/backup_test.cpp persist/backup_pruning_test.cpp persist/backup_kill_test.cpp
                 persist/legacy_folder_builder.cpp)
kestrin_add_test(recent_tasks_test persist/recent_tasks_test.cpp)
kestrin_add_test(save_target_test persist/save_target_test.cpp)
kestrin_add_test(profile_test persist/profile_test.cpp)
target_link_libraries(profile_test PRIVATE kestrin_profile)
kestrin_add_test(legacy_cli_test persist/legacy_cli_test.cpp persist/legacy_folder_builder.cpp)
target_compile_definitions(legacy_cli_test PRIVATE KESTRIN_CLI="$<TARGET_FILE:kestrin-cli>")
add_dependencies(legacy_cli_test kestrin-cli)
kestrin_add_test(atomic_file_test persist/atomic_file_test.cpp)

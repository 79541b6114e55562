kestrin_add_test(archive_test persist/archive_test.cpp persist/archive_fixture.cpp)

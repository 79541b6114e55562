# tests of tests/worker (paths relative to tests/)
kestrin_add_test(worker_test worker/worker_test.cpp)

# tests of tests/worker (paths relative to tests/)

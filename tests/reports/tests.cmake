# tests of tests/reports (paths relative to tests/)

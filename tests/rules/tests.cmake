# tests of tests/rules (paths relative to tests/)

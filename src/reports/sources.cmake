# sources of src/reports (paths relative to src/)

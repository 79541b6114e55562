# sources of src/rules (paths relative to src/)

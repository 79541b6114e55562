# sources of src/worker (paths relative to src/)

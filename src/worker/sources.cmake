# sources of src/worker (paths relative to src/)
target_sources(kestrin_core PRIVATE
  worker/worker.cpp
  worker/report_queue.cpp
  worker/background_jobs.cpp
)

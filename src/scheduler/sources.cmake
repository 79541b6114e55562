target_sources(kestrin_core PRIVATE
  scheduler/default_rules.cpp
  scheduler/run_state.cpp
  scheduler/placement.cpp
  scheduler/pending_retry.cpp
  scheduler/run_marks.cpp
  scheduler/self_study.cpp
  scheduler/group_phases.cpp
  scheduler/odd_even.cpp
  scheduler/double_periods.cpp
  scheduler/input_check.cpp
  scheduler/clear_timetables.cpp
  scheduler/scheduling_run.cpp
  scheduler/unplaced_lessons.cpp
  scheduler/school_generator.cpp
)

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
  scheduler/school_generator.cpp
  scheduler/person_names.cpp
  scheduler/school_planting.cpp
  scheduler/completion.cpp
  scheduler/completion_rules.cpp
  scheduler/completion_view.cpp
  scheduler/completion_search.cpp
  scheduler/completion_reasons.cpp
  scheduler/completion_floor.cpp
  scheduler/completion_hard_floor.cpp
  scheduler/completion_start.cpp
  scheduler/sectioning_layout.cpp
  scheduler/sectioning.cpp
  scheduler/sectioning_classes.cpp
  scheduler/sectioning_report.cpp
  scheduler/block_lessons.cpp
  scheduler/elective_defaults.cpp
  scheduler/electives_generator.cpp
)

# The completion pass proves its floor with CBC (Debian: coinor-libcbc-dev)
# when it is found; without it the floor is reported as unavailable.
set(KESTRIN_CBC_FOUND OFF)
if(KESTRIN_WITH_CBC)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(CBC QUIET IMPORTED_TARGET cbc)
  endif()
  find_path(KESTRIN_CBC_HEADER coin/Cbc_C_Interface.h)
  if(CBC_FOUND AND KESTRIN_CBC_HEADER)
    set(KESTRIN_CBC_FOUND ON)
  endif()
endif()
if(KESTRIN_CBC_FOUND)
  message(STATUS "Completion floor: CBC ${CBC_VERSION}")
  target_sources(kestrin_core PRIVATE scheduler/completion_floor_cbc.cpp scheduler/sectioning_exact_cbc.cpp)
  target_link_libraries(kestrin_core PRIVATE PkgConfig::CBC)
else()
  message(STATUS "Completion floor: CBC not used (install coinor-libcbc-dev, keep KESTRIN_WITH_CBC=ON)")
  target_sources(kestrin_core PRIVATE scheduler/completion_floor_none.cpp scheduler/sectioning_exact_none.cpp)
endif()

target_sources(kestrin_core PRIVATE
  scheduler/default_rules.cpp
  scheduler/school_generator.cpp
)

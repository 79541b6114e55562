target_sources(kestrin_core PRIVATE
  scheduler/default_rules.cpp
)

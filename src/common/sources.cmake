target_sources(kestrin_core PRIVATE
  common/clock.cpp
)

target_sources(kestrin_core PRIVATE
  common/clock.cpp
  common/text_format.cpp
)

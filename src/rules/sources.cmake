target_sources(kestrin_core PRIVATE
  rules/counting.cpp
  rules/progress.cpp
  rules/slot_check.cpp
  rules/hand_checks.cpp
)

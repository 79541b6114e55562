target_sources(kestrin_core PRIVATE
  rules/counting.cpp
  rules/progress.cpp
  rules/slot_check.cpp
  rules/hand_checks.cpp
  rules/exchange_slots.cpp
  rules/exchange_search.cpp
  rules/move_tree.cpp
  rules/pending_area.cpp
  rules/merged_lessons.cpp
  rules/pair_lessons.cpp
  rules/pending_transfer.cpp
)

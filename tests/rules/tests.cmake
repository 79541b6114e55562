kestrin_add_test(rules_test rules/slot_check_test.cpp rules/hand_checks_test.cpp rules/exchange_search_test.cpp
                 rules/group_lessons_test.cpp rules/random_edits_test.cpp)

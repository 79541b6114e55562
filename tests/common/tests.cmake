kestrin_add_test(common_test common/result_test.cpp)

kestrin_add_test(model_test model/model_test.cpp)

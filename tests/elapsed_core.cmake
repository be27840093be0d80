qelvo_add_test(NAME tst_elapsed_rules SOURCES tst_elapsed_rules.cpp LIBS qelvo_core)

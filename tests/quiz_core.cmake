qelvo_add_test(NAME tst_quiz_rules SOURCES tst_quiz_rules.cpp LIBS qelvo_core)

qelvo_add_test(NAME tst_elapsed SOURCES tst_elapsed.cpp form_probe.h)

qelvo_add_test(NAME tst_problems SOURCES tst_problems.cpp quiz_fixture.h form_probe.h)
qelvo_add_test(NAME tst_marking SOURCES tst_marking.cpp quiz_fixture.h form_probe.h)
qelvo_add_test(NAME tst_results_log SOURCES tst_results_log.cpp quiz_fixture.h form_probe.h modal.h)

qelvo_add_test(NAME tst_settings SOURCES tst_settings.cpp file_size_limit.h settings_lines.h form_probe.h modal.h)

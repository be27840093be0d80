qelvo_add_test(NAME tst_settings_file SOURCES tst_settings_file.cpp file_size_limit.h settings_lines.h LIBS qelvo_core)

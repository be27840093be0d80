qelvo_add_test(NAME tst_geometry SOURCES tst_geometry.cpp LIBS qelvo_core)
qelvo_add_test(NAME tst_readout_text SOURCES tst_readout_text.cpp LIBS qelvo_core)
qelvo_add_test(NAME tst_dial SOURCES tst_dial.cpp form_probe.h)
qelvo_add_test(NAME tst_startup SOURCES tst_startup.cpp form_probe.h modal.h)
qelvo_add_screen_test(NAME tst_startup_1366x768 TARGET tst_startup SCREEN ${QELVO_SCREEN_1366})
qelvo_add_screen_test(NAME tst_startup_768x1024 TARGET tst_startup
                      SCREEN ${CMAKE_CURRENT_SOURCE_DIR}/screens/screen-768x1024.json)
qelvo_add_test(NAME tst_hidpi SOURCES tst_hidpi.cpp form_probe.h
               SCREEN ${CMAKE_CURRENT_SOURCE_DIR}/screens/screen-1920x1080-dpr2.json)

qelvo_add_test(NAME tst_hand_drag SOURCES tst_hand_drag.cpp form_probe.h)
qelvo_add_screen_test(NAME tst_hand_drag_1366x768 TARGET tst_hand_drag SCREEN ${QELVO_SCREEN_1366})
qelvo_add_screen_test(NAME tst_hand_drag_768x1024 TARGET tst_hand_drag
                      SCREEN ${CMAKE_CURRENT_SOURCE_DIR}/screens/screen-768x1024.json)
qelvo_add_test(NAME tst_settings_bar SOURCES tst_settings_bar.cpp form_probe.h)
qelvo_add_test(NAME tst_floating_boxes SOURCES tst_floating_boxes.cpp form_probe.h)
qelvo_add_screen_test(NAME tst_floating_boxes_1366x768 TARGET tst_floating_boxes
                      SCREEN ${QELVO_SCREEN_1366})

qelvo_add_test(NAME tst_elapsed SOURCES tst_elapsed.cpp form_probe.h)
# The marker lies under the hands on a high-density screen too.
qelvo_add_screen_test(NAME tst_elapsed_hidpi TARGET tst_elapsed
                      SCREEN ${CMAKE_CURRENT_SOURCE_DIR}/screens/screen-1920x1080-dpr2.json)

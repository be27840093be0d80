# End-to-end tests: the real program in a real X server (Xvfb), driven with xdotool.
foreach(script startup_credit drag_and_quit quiz_run_logged)
  add_test(NAME e2e_${script} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script}.sh)
  set(env "QELVO=$<TARGET_FILE:qelvo>")
  if(QELVO_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0")
  endif()
  set_tests_properties(e2e_${script} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120)
endforeach()

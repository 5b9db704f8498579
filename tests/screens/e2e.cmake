# Whole games through the program's entry on the headless window, played from the shown frame.
vorlan_test(test_e2e_headless SOURCES test_e2e_headless.cpp
  LIBS screens_top game_driver ask design wimdows platform_headless)

# The real game under Xvfb, played with xdotool from screenshots.
if(TARGET vorlan)
  add_test(NAME e2e_xvfb
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/test_e2e_xvfb.sh $<TARGET_FILE:vorlan>
                   ${CMAKE_SOURCE_DIR}/assets)
  set_tests_properties(e2e_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 620
                       ENVIRONMENT "${VORLAN_TEST_ENV}")
endif()

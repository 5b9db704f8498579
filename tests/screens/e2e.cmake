# Whole games through the program's entry on the headless window, played from the shown frame.
vorlan_test(test_e2e_headless SOURCES test_e2e_headless.cpp
  LIBS screens_top game_driver ask design wimdows platform_headless)

vorlan_test(test_screens_top SOURCES test_rules_pages.cpp test_intro_menu.cpp
  LIBS screens_top game_driver wimdows platform_headless)

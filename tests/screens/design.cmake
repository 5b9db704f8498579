vorlan_test(test_design SOURCES test_design.cpp LIBS design wimdows platform_headless)

vorlan_test(test_scoresheet SOURCES test_scoresheet.cpp
            LIBS design game_rules wimdows platform_headless)

vorlan_test(test_trick SOURCES test_trick.cpp test_trick_phase.cpp
            LIBS game_driver design wimdows platform_headless)

vorlan_test(test_play SOURCES test_play.cpp
            LIBS game_driver ask design game_rules persistence wimdows platform_headless)
vorlan_test(test_play_save SOURCES test_play_save.cpp
            LIBS game_driver ask design game_rules persistence wimdows platform_headless)

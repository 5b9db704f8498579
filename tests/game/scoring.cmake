vorlan_test(test_scoring SOURCES test_scoring.cpp LIBS game_rules)

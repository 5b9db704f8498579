vorlan_test(test_dealing SOURCES test_dealing.cpp test_standardlib.cpp LIBS game_rules)

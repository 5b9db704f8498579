vorlan_test(test_deckfiles SOURCES test_deckfiles.cpp LIBS ask game_rules persistence)

vorlan_test(test_cardblock SOURCES test_cardblock.cpp LIBS persistence)

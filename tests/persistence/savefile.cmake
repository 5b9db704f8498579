vorlan_test(test_savefile SOURCES test_savefile.cpp LIBS persistence game_records)

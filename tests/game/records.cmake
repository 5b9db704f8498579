vorlan_test(test_records SOURCES test_records.cpp LIBS game_records)

# The save file survives a process killed while saving.
vorlan_test(test_kill_save SOURCES test_kill_save.cpp LIBS persistence)

vorlan_library(ask_rules selectcomputer.cpp)
target_link_libraries(ask_rules PUBLIC game_records)

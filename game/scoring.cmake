vorlan_library(game_rules scoring.cpp)
target_link_libraries(game_rules PUBLIC game_records)

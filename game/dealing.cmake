vorlan_library(game_rules StandardLib.cpp dealing.cpp)
    target_link_libraries(game_rules PUBLIC game_records persistence)

vorlan_library(game_rules cardplay.cpp cardplay_helpers.cpp cardplay_follow.cpp cardplay_lead.cpp)
target_link_libraries(game_rules PUBLIC game_records)

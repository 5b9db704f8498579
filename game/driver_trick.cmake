vorlan_library(game_driver trick.cpp)
target_link_libraries(game_driver PUBLIC design game_rules game_sterk wimdows)

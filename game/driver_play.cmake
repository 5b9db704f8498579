vorlan_library(game_driver play.cpp)
target_link_libraries(game_driver PUBLIC ask design game_rules persistence wimdows)

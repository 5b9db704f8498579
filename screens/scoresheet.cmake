vorlan_library(design scoresheet.cpp)
target_link_libraries(design PUBLIC game_rules wimdows game_records)

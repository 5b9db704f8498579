vorlan_library(design design.cpp)
target_link_libraries(design PUBLIC wimdows game_records)

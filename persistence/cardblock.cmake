vorlan_library(persistence cardblock.cpp textio.cpp)
target_link_libraries(persistence PUBLIC game_records)

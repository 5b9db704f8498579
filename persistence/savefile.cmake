vorlan_library(persistence savefile.cpp)
target_link_libraries(persistence PUBLIC game_records)

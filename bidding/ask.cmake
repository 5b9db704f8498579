vorlan_library(ask askdisplay.cpp askchoice.cpp bidask.cpp vragen.cpp)
target_link_libraries(ask PUBLIC design ask_rules game_rules game_sterk wimdows)

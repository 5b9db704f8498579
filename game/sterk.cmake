# The strong computer player: sampler, perfect-information solver and bidder, in the rules layer.
vorlan_library(game_sterk sterk_solver.cpp sterk_view.cpp sterk_play.cpp sterk_bid.cpp)
target_link_libraries(game_sterk PUBLIC game_rules ask_rules Threads::Threads)

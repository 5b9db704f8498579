# The top of the program: entry, intro, main menu and rules pages, and the game itself.
vorlan_library(screens_top vorlan.cpp intro.cpp menu.cpp gamerules.cpp)
target_link_libraries(screens_top PUBLIC game_driver design wimdows game_rules)

if(TARGET platform_sdl)
  add_executable(vorlan vorlan_main.cpp)
  target_link_libraries(vorlan PRIVATE screens_top Threads::Threads)
  set_property(TARGET vorlan PROPERTY VORLAN_BACKEND platform_sdl)
  set_target_properties(vorlan PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

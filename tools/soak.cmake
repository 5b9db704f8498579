# The soak player: whole games on the headless backend, checked after every trick and deal.
add_library(soak_player STATIC soak/screen.cpp soak/observer.cpp soak/player.cpp
            soak/run.cpp)
target_link_libraries(soak_player PUBLIC screens_top wimdows platform_headless Threads::Threads)

add_executable(vorlan-soak soak/soak_main.cpp)
target_link_libraries(vorlan-soak PRIVATE soak_player)
target_compile_definitions(vorlan-soak PRIVATE VORLAN_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")

# Module Wimdows. It links no backend: the program or test links platform_sdl or
# platform_headless after it, which resolves its platform calls.
vorlan_library(wimdows Wimdows.cpp draw.cpp bitmap.cpp)
target_link_libraries(wimdows PUBLIC Threads::Threads)

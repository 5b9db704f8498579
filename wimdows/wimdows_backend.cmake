# The window layer runs on the backend that the program or test linking it names in its
# VORLAN_BACKEND property (platform_sdl or platform_headless). Declaring it here puts the
# backend after the window layer on every link line.
target_link_libraries(wimdows INTERFACE "$<TARGET_PROPERTY:VORLAN_BACKEND>")

vorlan_test(test_platform SOURCES test_png.cpp test_picture.cpp LIBS platform_headless)
vorlan_test(test_sdl_keys SOURCES test_sdl_keys.cpp LIBS platform_sdl)
# Counts every allocation of its program, so it has one of its own.
vorlan_test(test_hostile_pictures SOURCES test_hostile_pictures.cpp LIBS platform_headless)

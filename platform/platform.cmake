# Our platform layer: what both backends share, the headless backend and the SDL2 backend.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORLAN_SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
pkg_check_modules(VORLAN_SDL2_TTF REQUIRED IMPORTED_TARGET GLOBAL SDL2_ttf)
pkg_check_modules(VORLAN_FONTCONFIG REQUIRED IMPORTED_TARGET GLOBAL fontconfig)

vorlan_library(platform_common common_text.cpp common_bmp.cpp common_picture.cpp
               common_scale.cpp)
target_link_libraries(platform_common PUBLIC PkgConfig::VORLAN_SDL2 PkgConfig::VORLAN_SDL2_TTF
                      PkgConfig::VORLAN_FONTCONFIG Threads::Threads)

vorlan_library(platform_headless headless.cpp png.cpp)
target_link_libraries(platform_headless PUBLIC platform_common)

vorlan_library(platform_sdl sdl.cpp sdl_keys.cpp)
target_link_libraries(platform_sdl PUBLIC platform_common)

# The picture scaler's row loops are worth vectorising even at -O2.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(common_scale.cpp PROPERTIES COMPILE_OPTIONS -fvect-cost-model=dynamic)
endif()

# Module Wimdows on the headless backend.
vorlan_test(test_wimdows SOURCES test_window.cpp test_draw.cpp test_bitmap.cpp
            LIBS wimdows platform_headless)

# The real window, end to end under Xvfb.
add_executable(wimdows_xvfb_probe xvfb_probe.cpp)
target_link_libraries(wimdows_xvfb_probe PRIVATE wimdows platform_sdl)
# The system interpreter carries the imaging module the test reads screenshots with.
if(EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME wimdows_xvfb_window
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/xvfb_window_test.py
                   $<TARGET_FILE:wimdows_xvfb_probe>)
  set_tests_properties(wimdows_xvfb_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 150
                       ENVIRONMENT "${VORLAN_TEST_ENV}")
endif()

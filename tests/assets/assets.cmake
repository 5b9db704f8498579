# The committed pictures and deck files must be exactly what tools/assets/make_assets.py draws,
# with every file the game loads present at its load size.
if(EXISTS /usr/bin/python3)
  add_test(NAME assets_generated
           COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/assets/check_assets.py
                   ${CMAKE_SOURCE_DIR}/assets)
  set_tests_properties(assets_generated PROPERTIES TIMEOUT 120)
endif()

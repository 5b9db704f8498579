# The bidding screen and the bidding phase, played through the headless window.
vorlan_test(test_ask SOURCES test_askscreen.cpp test_bidask.cpp test_askpictures.cpp
            LIBS ask design wimdows platform_headless)
target_compile_definitions(test_ask PRIVATE
  VORLAN_ASK_PICTURES="${CMAKE_CURRENT_BINARY_DIR}/ask_pictures")

# A short soak in every build: whole games by the careful and by the chaotic player, every trick,
# deal and save checked. A game takes about a third of a second in a plain build and several
# times that under a sanitizer, so the sanitizer builds play fewer; the long soaks of many
# thousands of games are run by hand (tools/soak).
if(VORLAN_TSAN)
  set(_soak_runs 4)
elseif(VORLAN_ASAN)
  set(_soak_runs 20)
else()
  set(_soak_runs 80)
endif()
foreach(player careful chaos)
  add_test(NAME soak_${player}
           COMMAND vorlan-soak --player ${player} --seed 2024 --count ${_soak_runs}
                   --assets ${CMAKE_SOURCE_DIR}/assets)
  set_tests_properties(soak_${player} PROPERTIES TIMEOUT 1200 LABELS soak ENVIRONMENT
                       "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan_sdl.supp")
endforeach()

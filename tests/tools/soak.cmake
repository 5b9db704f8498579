# A soak in every build: a few thousand whole games by the careful and by the chaotic player,
# every trick, deal and save checked. They are split into parts with seeds of their own, so
# that ctest runs them side by side. A plain build plays about 1,500 games of each player; the
# sanitizer builds, several times slower, play fewer. The long soaks are run by hand
# (tools/soak).
if(VORLAN_TSAN)
  set(_careful_runs 15)
  set(_chaos_runs 8)
elseif(VORLAN_ASAN)
  set(_careful_runs 90)
  set(_chaos_runs 50)
else()
  # A careful run plays one game, a chaotic run about two.
  set(_careful_runs 375)
  set(_chaos_runs 200)
endif()
foreach(part 1 2 3 4)
  foreach(player careful chaos)
    add_test(NAME soak_${player}_${part}
             COMMAND vorlan-soak --player ${player} --seed ${part}024 --count ${_${player}_runs}
                     --assets ${CMAKE_SOURCE_DIR}/assets)
    set_tests_properties(soak_${player}_${part} PROPERTIES TIMEOUT 1500 COST 1000 LABELS soak ENVIRONMENT
                         "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan_sdl.supp")
  endforeach()
endforeach()

# A short run of each file-reader fuzz target. They need clang's libFuzzer, so they are built by
# their own script rather than by this (g++) build, and only where clang++ is installed.
find_program(VORLAN_CLANGXX clang++)
if(VORLAN_CLANGXX)
  foreach(target savefile deckfile picture)
    add_test(NAME fuzz_${target}
             COMMAND ${CMAKE_SOURCE_DIR}/tools/fuzz/run_fuzzers.sh -b ${CMAKE_BINARY_DIR}/fuzz
                     -t 30 ${target})
    set_tests_properties(fuzz_${target} PROPERTIES
                         ENVIRONMENT "CLANGXX=${VORLAN_CLANGXX}" TIMEOUT 300 COST 500 LABELS fuzz)
  endforeach()
endif()

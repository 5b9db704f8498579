# Benchmarks of a whole headless deal and game (not part of the tests).
if(VORLAN_BENCHMARKS)
  find_package(benchmark REQUIRED)
  add_executable(bench_game bench_game.cpp)
  target_link_libraries(bench_game PRIVATE soak_player benchmark::benchmark)
  target_compile_definitions(bench_game PRIVATE VORLAN_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
endif()

# Writes the file-reader fuzzers' seed corpus (tests/fuzz/corpus) with the game's own writers:
#   build/tools/make_corpus tests/fuzz/corpus
add_executable(make_corpus fuzz/make_corpus.cpp)
target_link_libraries(make_corpus PRIVATE persistence)

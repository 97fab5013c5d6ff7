# The translation loader's libFuzzer target. Included by the top-level build when
# BRACKENFOLD_FUZZ is on (preset "fuzz", clang), where every library is already
# built with the fuzzer's coverage hooks and the sanitizers.
add_executable(translations_fuzz ${CMAKE_CURRENT_LIST_DIR}/translations_fuzz.cpp)
target_link_libraries(translations_fuzz PRIVATE brackenfold_game brackenfold_warnings)
target_link_options(translations_fuzz PRIVATE -fsanitize=fuzzer)

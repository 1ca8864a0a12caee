# The fuzz entries of tests/fuzz (see FuzzTargets.h). Every build makes hb_fuzz_replay and
# runs it on the inputs kept in tests/fuzz/found (and the seeds of tests/fuzz/seeds) as the
# test `fuzz.replay`; with HB_FUZZ
# (the `fuzz` preset: clang, libFuzzer, address and undefined-behaviour sanitizers) each
# target also gets its fuzz program, hb_fuzz_<target>, which `make fuzz` runs. The preset
# leaves out the sanitizer of indirect call types (-fsanitize=function): clang 14 cannot
# emit it together with the fuzzer's coverage in units with coroutines (the engine's
# routines) and stops with "Cannot represent a difference across sections".
set(HB_FUZZ_TARGETS scene template asset save preferences input recording)
file(GLOB HB_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
list(FILTER HB_FUZZ_SOURCES EXCLUDE REGEX "/(LibFuzzerMain|ReplayMain)\\.cpp$")

add_library(hb_fuzz_entries OBJECT ${HB_FUZZ_SOURCES})
target_compile_options(hb_fuzz_entries PRIVATE ${HB_WARNINGS})
target_link_libraries(hb_fuzz_entries PUBLIC hb_usage)

add_executable(hb_fuzz_replay ${CMAKE_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
target_compile_options(hb_fuzz_replay PRIVATE ${HB_WARNINGS})
target_link_libraries(hb_fuzz_replay PRIVATE hb_fuzz_entries ${HB_WHOLE_GAME})
add_test(NAME fuzz.replay COMMAND hb_fuzz_replay ${CMAKE_SOURCE_DIR}/tests/fuzz/found ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds)
set_tests_properties(fuzz.replay PROPERTIES TIMEOUT 600)

option(HB_FUZZ "Build a libFuzzer program for each fuzz target (needs clang)" OFF)
if(HB_FUZZ)
  foreach(name ${HB_FUZZ_TARGETS})
    add_executable(hb_fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/LibFuzzerMain.cpp)
    target_compile_options(hb_fuzz_${name} PRIVATE ${HB_WARNINGS})
    target_compile_definitions(hb_fuzz_${name} PRIVATE HB_FUZZ_TARGET="${name}")
    target_link_libraries(hb_fuzz_${name} PRIVATE hb_fuzz_entries ${HB_WHOLE_GAME})
    target_link_options(hb_fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()

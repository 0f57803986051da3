# Shared compile settings. Floating-point results are part of the design: no fused
# multiply-adds, no fast-math, baseline x86-64, so doubles match bit for bit everywhere.
add_library(tessavine_options INTERFACE)
target_compile_options(tessavine_options INTERFACE
    -Wall -Wextra -ffp-contract=off
    $<$<BOOL:${TESSAVINE_WERROR}>:-Werror>)

# Every project target links this; third-party code does not.
function(tessavine_target target)
    target_link_libraries(${target} PRIVATE tessavine_options)
endfunction()

# A GoogleTest executable whose tests CTest discovers. PREFIX goes before each test's name, so
# that one set of tests built for several editions keeps distinct names ("mono.").
#   tessavine_add_test(NAME name SOURCES a.cpp b.cpp LIBS core ... [PREFIX text])
function(tessavine_add_test)
    cmake_parse_arguments(T "" "NAME;PREFIX" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    tessavine_target(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${T_PREFIX}"
        PROPERTIES ENVIRONMENT "TESSAVINE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# A fuzz target: one LLVMFuzzerTestOneInput (and optionally LLVMFuzzerInitialize) in SOURCES.
# - With TESSAVINE_FUZZ=ON (the `fuzz` preset) it is a libFuzzer program, and the CTest test
#   fuzz.<name> runs it RUNS times from a fixed seed in a fresh work folder, so a green run stays
#   green on the same commit; the CORPUS folders (seeds and kept crash inputs) come first.
#   scripts/fuzz runs the same programs for as long as asked, with random seeds, from the list
#   that this function writes to <build>/fuzz-targets.txt.
# - With TESSAVINE_TESTS=ON it is also built against tests/fuzz/ReplayMain.cpp, and the test
#   fuzz_replay.<name> feeds it every file of its CORPUS folders in the ordinary test builds.
# The first CORPUS folder is where a crash input is kept once understood. DICTIONARY is an
# optional libFuzzer dictionary of the format's keywords; MAX_LEN the longest input tried;
# INCLUDES further header folders of SOURCES.
#   tessavine_add_fuzzer(NAME name SOURCES a.cpp LIBS core CORPUS dir... RUNS n
#                        [DICTIONARY file] [MAX_LEN bytes] [INCLUDES dir...])
set(TESSAVINE_FUZZ_SEED 1 CACHE STRING "libFuzzer seed of the bounded fuzz tests")

function(tessavine_add_fuzzer)
    cmake_parse_arguments(F "" "NAME;DICTIONARY;MAX_LEN;RUNS" "SOURCES;LIBS;CORPUS;INCLUDES"
        ${ARGN})
    if(TESSAVINE_TESTS)
        add_executable(${F_NAME}_replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
        tessavine_target(${F_NAME}_replay)
        target_include_directories(${F_NAME}_replay PRIVATE ${F_INCLUDES})
        target_link_libraries(${F_NAME}_replay PRIVATE ${F_LIBS})
        add_test(NAME fuzz_replay.${F_NAME} COMMAND ${F_NAME}_replay ${F_CORPUS})
    endif()
    if(NOT TESSAVINE_FUZZ)
        return()
    endif()
    add_executable(${F_NAME} ${F_SOURCES})
    tessavine_target(${F_NAME})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_include_directories(${F_NAME} PRIVATE ${F_INCLUDES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    set(options -timeout=10 -print_final_stats=1)
    if(F_DICTIONARY)
        list(APPEND options -dict=${F_DICTIONARY})
    endif()
    if(F_MAX_LEN)
        list(APPEND options -max_len=${F_MAX_LEN})
    endif()
    list(GET F_CORPUS 0 fixtures)
    string(REPLACE ";" " " line "${F_NAME} $<TARGET_FILE:${F_NAME}> ${fixtures} ${options} ${F_CORPUS}")
    set_property(GLOBAL APPEND PROPERTY TESSAVINE_FUZZ_TARGETS "${line}")
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}.work)
    string(REPLACE ";" "|" arguments
        "-seed=${TESSAVINE_FUZZ_SEED};-runs=${F_RUNS};${options};-artifact_prefix=${work}/;${work}/corpus;${F_CORPUS}")
    add_test(NAME fuzz.${F_NAME}
        COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${F_NAME}> -DWORK=${work}
            -DARGUMENTS=${arguments} -P ${PROJECT_SOURCE_DIR}/cmake/RunFuzzer.cmake)
    set_tests_properties(fuzz.${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# The stand-ins the platform has once per process are shared libraries, all in one folder of
# the build tree, `lib/`. Bundles and programs find them relative to themselves ($ORIGIN, see
# CMAKE_BUILD_RPATH_USE_ORIGIN), so a bundle copied elsewhere beside that folder still loads.
set(TESSAVINE_STANDIN_LIBRARY_DIR "${PROJECT_BINARY_DIR}/lib")
function(tessavine_shared_standin target)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${TESSAVINE_STANDIN_LIBRARY_DIR}")
endfunction()

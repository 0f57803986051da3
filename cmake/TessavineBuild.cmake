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

# A libFuzzer target, built only with TESSAVINE_FUZZ=ON (the `fuzz` preset), and registered
# as a CTest test that runs for a bounded time. The CORPUS folders (seeds and kept crash inputs)
# are replayed first; new inputs go to a work folder in the build tree, crash inputs beside it
# (keep each under CORPUS once understood). DICTIONARY is an optional libFuzzer dictionary of
# the format's keywords.
#   tessavine_add_fuzzer(NAME name SOURCES a.cpp LIBS core CORPUS dir... [DICTIONARY file])
function(tessavine_add_fuzzer)
    cmake_parse_arguments(F "" "NAME;DICTIONARY" "SOURCES;LIBS;CORPUS" ${ARGN})
    if(NOT TESSAVINE_FUZZ)
        return()
    endif()
    add_executable(${F_NAME} ${F_SOURCES})
    tessavine_target(${F_NAME})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    set(seconds $ENV{TESSAVINE_FUZZ_SECONDS})
    if(NOT seconds)
        set(seconds 30)
    endif()
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}.corpus)
    file(MAKE_DIRECTORY ${work})
    set(options -max_total_time=${seconds} -timeout=10 -print_final_stats=1
        -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-)
    if(F_DICTIONARY)
        list(APPEND options -dict=${F_DICTIONARY})
    endif()
    add_test(NAME fuzz.${F_NAME} COMMAND ${F_NAME} ${options} ${work} ${F_CORPUS})
    set_tests_properties(fuzz.${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

# The stand-ins the platform has once per process are shared libraries, all in one folder of
# the build tree, `lib/`. Bundles and programs find them relative to themselves ($ORIGIN, see
# CMAKE_BUILD_RPATH_USE_ORIGIN), so a bundle copied elsewhere beside that folder still loads.
set(TESSAVINE_STANDIN_LIBRARY_DIR "${PROJECT_BINARY_DIR}/lib")
function(tessavine_shared_standin target)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${TESSAVINE_STANDIN_LIBRARY_DIR}")
endfunction()

# Runs one bounded libFuzzer test from an empty work folder, so that the run depends only on the
# commit, the seed and the number of runs, never on what earlier runs left behind.
#   cmake -DFUZZER=program -DWORK=folder -DARGUMENTS=a|b|c -P RunFuzzer.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${FUZZER} ${arguments} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(GLOB crashes ${WORK}/crash-* ${WORK}/leak-* ${WORK}/timeout-* ${WORK}/oom-*)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input that did it: ${crashes}")
endif()

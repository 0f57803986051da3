# cmake -DGENERATOR=exe -DCOMMITTED=file -DOUTPUT=file -P CompareGenerated.cmake
# Runs the generator into OUTPUT and fails unless OUTPUT equals COMMITTED byte for byte.
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
    RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "${COMMITTED} is not the generator's output (${OUTPUT}).\n"
        "Regenerate it: ${GENERATOR} ${COMMITTED}")
endif()

# cmake -DGENERATOR=exe -DCOMMITTED=folder -DOUTPUT=folder -P CompareGeneratedImages.cmake
# Runs the image generator into OUTPUT and fails unless every image it writes equals the one
# committed under COMMITTED at the same place, byte for byte.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
file(GLOB_RECURSE written RELATIVE ${OUTPUT} ${OUTPUT}/*.png)
if(NOT written)
    message(FATAL_ERROR "${GENERATOR} wrote no image into ${OUTPUT}")
endif()
set(stale)
foreach(image ${written})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${image}
        ${COMMITTED}/${image} RESULT_VARIABLE different)
    if(different)
        list(APPEND stale ${image})
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "Not the generator's output: ${stale} (in ${COMMITTED}).\n"
        "Regenerate them: ${GENERATOR} ${COMMITTED}")
endif()

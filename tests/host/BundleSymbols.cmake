# Fails when a bundle defines a symbol of a stand-in that is one per process (it would keep a
# private copy of that layer), or does not take the window layer from its shared library.
#   cmake -DNM=nm -DBUNDLE=executable "-DLIBRARIES=lib1;lib2" -P BundleSymbols.cmake
cmake_minimum_required(VERSION 3.25)

function(dynamic_symbols file kind out)
    execute_process(COMMAND ${NM} -D ${kind} --format=posix "${file}"
        OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${NM} cannot read ${file}")
    endif()
    string(REGEX REPLACE " [^\n]*" "" listing "${listing}")
    string(REPLACE "\n" ";" listing "${listing}")
    set(${out} ${listing} PARENT_SCOPE)
endfunction()

dynamic_symbols("${BUNDLE}" --defined-only defined)
dynamic_symbols("${BUNDLE}" --undefined-only undefined)
foreach(library ${LIBRARIES})
    dynamic_symbols("${library}" --defined-only layer)
    foreach(symbol ${defined})
        if(symbol IN_LIST layer)
            message(FATAL_ERROR "${BUNDLE} defines ${symbol} of ${library}")
        endif()
    endforeach()
endforeach()
foreach(symbol _Z7GetPortPP13OpaqueGrafPtr _ZN6carbon5Timer5startEv)
    if(NOT symbol IN_LIST undefined)
        message(FATAL_ERROR "${BUNDLE} does not take ${symbol} from the window layer's library")
    endif()
endforeach()
message(STATUS "${BUNDLE}: defines none of the shared stand-ins' symbols")

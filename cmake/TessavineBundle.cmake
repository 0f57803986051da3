# Plug-in bundles: a directory with the executable two levels below it, as the plug-in's own
# bundle look-up (dladdr, then three cuts at '/') expects, and its resources beside:
#
#   <bundle>/Contents/<platform folder>/<executable>   the shared library, no prefix or suffix
#   <bundle>/Contents/Resources/<file>                 data file, images
#
#   tessavine_bundle(TARGET t BUNDLE dir EXECUTABLE name [RESOURCES file...])
# makes the SHARED or MODULE library target t that executable and copies each resource into
# the bundle whenever it changes. <platform folder> is TESSAVINE_BUNDLE_PLATFORM_FOLDER.
set(TESSAVINE_BUNDLE_PLATFORM_FOLDER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")

function(tessavine_bundle)
    cmake_parse_arguments(B "" "TARGET;BUNDLE;EXECUTABLE" "RESOURCES" ${ARGN})
    if(NOT B_TARGET OR NOT B_BUNDLE OR NOT B_EXECUTABLE)
        message(FATAL_ERROR "tessavine_bundle: TARGET, BUNDLE and EXECUTABLE are required")
    endif()
    set_target_properties(${B_TARGET} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${B_BUNDLE}/Contents/${TESSAVINE_BUNDLE_PLATFORM_FOLDER}"
        OUTPUT_NAME "${B_EXECUTABLE}"
        PREFIX ""
        SUFFIX "")
    set(copies)
    foreach(resource ${B_RESOURCES})
        get_filename_component(name "${resource}" NAME)
        set(copy "${B_BUNDLE}/Contents/Resources/${name}")
        add_custom_command(OUTPUT "${copy}"
            COMMAND ${CMAKE_COMMAND} -E copy "${resource}" "${copy}"
            DEPENDS "${resource}"
            COMMENT "Bundle resource ${name}")
        list(APPEND copies "${copy}")
    endforeach()
    if(copies)
        add_custom_target(${B_TARGET}_resources DEPENDS ${copies})
        add_dependencies(${B_TARGET} ${B_TARGET}_resources)
    endif()
endfunction()

# The resources an edition's bundle carries: the microphone data, the images both editions
# share and the edition's own background (resources/<edition>/back.png).
#   tessavine_edition_resources(edition result)
function(tessavine_edition_resources edition result)
    file(GLOB images CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.png)
    set(${result} ${PROJECT_SOURCE_DIR}/resources/PatternXML.xml ${images}
        ${PROJECT_SOURCE_DIR}/resources/${edition}/back.png PARENT_SCOPE)
endfunction()

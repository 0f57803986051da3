# `cmake --install build/<preset> --prefix DIR` lays out a relocatable installation:
#
#   DIR/bin/tessavine-host                                   the test host
#   DIR/lib/tessavine/lib*.so                                the project's shared libraries
#   DIR/lib/tessavine/plug-ins/<name>.dpm/Contents/...       each edition's bundle
#
# Every library path is relative to the file that needs it ($ORIGIN), so the tree works
# wherever it is moved. The host finds the bundles by name in lib/tessavine/plug-ins beside
# its own folder.
set(TESSAVINE_INSTALL_LIBRARIES "lib/tessavine")
set(TESSAVINE_INSTALL_PLUGINS "${TESSAVINE_INSTALL_LIBRARIES}/plug-ins")

# The project's shared libraries under `dir`, the test folders left out: whatever the bundles
# and the host link, however many the platform layer makes.
function(tessavine_shared_libraries dir result)
    set(found)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "SHARED_LIBRARY")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory ${subdirectories})
        if(NOT subdirectory MATCHES "^${PROJECT_SOURCE_DIR}/(tests|bench)(/|$)")
            tessavine_shared_libraries("${subdirectory}" more)
            list(APPEND found ${more})
        endif()
    endforeach()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

function(tessavine_install)
    tessavine_shared_libraries("${PROJECT_SOURCE_DIR}" libraries)
    foreach(library ${libraries})
        set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
    endforeach()
    install(TARGETS ${libraries} LIBRARY DESTINATION "${TESSAVINE_INSTALL_LIBRARIES}")

    set_target_properties(tessavine-host PROPERTIES
        INSTALL_RPATH "$ORIGIN/../${TESSAVINE_INSTALL_LIBRARIES}")
    install(TARGETS tessavine-host RUNTIME DESTINATION bin)

    # A bundle's executable sits four folders below lib/tessavine.
    get_property(editions GLOBAL PROPERTY TESSAVINE_EDITIONS)
    foreach(edition ${editions})
        string(TOUPPER ${edition} upper)
        set(bundle "${TESSAVINE_${upper}_BUNDLE}")
        get_filename_component(bundleName "${bundle}" NAME)
        set(contents "${TESSAVINE_INSTALL_PLUGINS}/${bundleName}/Contents")
        set_target_properties(tessavine_${edition} PROPERTIES INSTALL_RPATH "$ORIGIN/../../../..")
        install(TARGETS tessavine_${edition}
            LIBRARY DESTINATION "${contents}/${TESSAVINE_BUNDLE_PLATFORM_FOLDER}")
        install(DIRECTORY "${bundle}/Contents/Resources" DESTINATION "${contents}")
    endforeach()
endfunction()

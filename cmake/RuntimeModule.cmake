# quillmoor_runtime_module(NAME [DEPENDS module...] [LIBS target...])
#
# One runtime module in src/runtime/NAME: the static library rt_NAME built from the folder's
# .cpp files. Its public headers live under include/rt/NAME/ and are all another module or the
# game may include; the headers beside the sources are private to it. DEPENDS names the runtime
# modules it may use (linked PUBLIC, since public headers include theirs), LIBS the outside
# libraries it links privately (SDL, Box2D, SQLite never reach a public header).
#
# Every module records its dependencies for the layering check (cmake/CheckLayering.cmake).
function(quillmoor_runtime_module name)
    cmake_parse_arguments(MODULE "" "" "DEPENDS;LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(rt_${name} STATIC ${sources})
    target_include_directories(rt_${name}
        PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
        PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(dependency ${MODULE_DEPENDS})
        # Modules are added bottom to top, so a module can only use one below it: no cycles.
        if(NOT TARGET rt_${dependency})
            message(FATAL_ERROR "runtime module ${name} uses ${dependency}, which is not a module below it")
        endif()
        target_link_libraries(rt_${name} PUBLIC rt_${dependency})
    endforeach()
    if(MODULE_LIBS)
        target_link_libraries(rt_${name} PRIVATE ${MODULE_LIBS})
    endif()
    target_compile_definitions(rt_${name} PRIVATE
        QUILLMOOR_CONTENT_DIR="${QUILLMOOR_CONTENT_DIR}"
        QUILLMOOR_ASSET_DIR="${QUILLMOOR_ASSET_DIR}")
    set_property(GLOBAL APPEND PROPERTY QUILLMOOR_RUNTIME_MODULES ${name})
    set_property(GLOBAL PROPERTY QUILLMOOR_MODULE_${name}_DEPENDS "${MODULE_DEPENDS}")
    set_property(GLOBAL PROPERTY QUILLMOOR_MODULE_${name}_LIBS "${MODULE_LIBS}")
endfunction()

# Writes what the modules may use for the layering check, and checks every source of the game
# against it in each build (the build fails on a fault) and as the ctest "layering".
function(quillmoor_layering_check)
    get_property(modules GLOBAL PROPERTY QUILLMOOR_RUNTIME_MODULES)
    set(text "set(MODULES ${modules})\n")
    foreach(module ${modules})
        get_property(depends GLOBAL PROPERTY QUILLMOOR_MODULE_${module}_DEPENDS)
        get_property(libs GLOBAL PROPERTY QUILLMOOR_MODULE_${module}_LIBS)
        string(APPEND text "set(MODULE_${module}_DEPENDS \"${depends}\")\nset(MODULE_${module}_LIBS \"${libs}\")\n")
    endforeach()
    set(modules_file ${CMAKE_BINARY_DIR}/layering/modules.cmake)
    file(WRITE ${modules_file} "${text}")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.hpp ${CMAKE_SOURCE_DIR}/src/*.h)
    set(check ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src -DMODULES_FILE=${modules_file}
        -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layering/checked
        COMMAND ${check}
        COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layering/checked
        DEPENDS ${sources} ${modules_file} ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake
        COMMENT "Checking the layering of the runtime modules and the game"
        VERBATIM)
    add_custom_target(layering ALL DEPENDS ${CMAKE_BINARY_DIR}/layering/checked)
    set_property(GLOBAL PROPERTY QUILLMOOR_LAYERING_MODULES_FILE ${modules_file})
endfunction()

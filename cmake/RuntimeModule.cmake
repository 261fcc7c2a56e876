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

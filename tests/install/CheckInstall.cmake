# Installs the build into a fresh prefix, then runs the installed game: it must find its
# content beside its bin folder (a change made to the installed build list shows in --check).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE installed
                OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "install: cmake --install failed (${installed})")
endif()
foreach(file bin/quillmoor share/quillmoor/content/build.json share/applications/quillmoor.desktop)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "install: ${file} is missing under the prefix")
    endif()
endforeach()
set(list "${PREFIX}/share/quillmoor/content/build.json")
file(READ "${list}" scenes)
string(REGEX REPLACE "[^\n]*\"Level3\"[^\n]*\n" "" scenes "${scenes}")
file(WRITE "${list}" "${scenes}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=QUILLMOOR_CONTENT_DIR --unset=QUILLMOOR_ASSET_DIR
                        "${PREFIX}/bin/quillmoor" --check
                WORKING_DIRECTORY "${PREFIX}" OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT out MATCHES "levels 3[-,][^\n]* not made yet")
    message(FATAL_ERROR "install: the installed game did not read its own content:\n${out}")
endif()

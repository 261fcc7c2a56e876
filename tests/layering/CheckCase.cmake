# One case of the layering check: copies the sound fixture tree, adds one include to one file
# (CASE_FILE, CASE_HEADER, CASE_ANGLED), runs the check and expects it to pass (EXPECT empty) or
# to fail with a line matching EXPECT.
cmake_minimum_required(VERSION 3.25)
set(tree ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${tree})
file(COPY ${FIXTURE_DIR}/ DESTINATION ${tree})
if(CASE_FILE)
    if(CASE_ANGLED)
        file(APPEND ${tree}/src/${CASE_FILE} "#include <${CASE_HEADER}>\n")
    else()
        file(APPEND ${tree}/src/${CASE_FILE} "#include \"${CASE_HEADER}\"\n")
    endif()
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree}/src -DMODULES_FILE=${tree}/modules.cmake -P ${CHECK_SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT EXPECT)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the sound tree was refused:\n${output}")
    endif()
elseif(result EQUAL 0)
    message(FATAL_ERROR "the check passed, expected a fault matching: ${EXPECT}\n${output}")
elseif(NOT output MATCHES "${EXPECT}")
    message(FATAL_ERROR "the check failed, but without a line matching: ${EXPECT}\n${output}")
endif()

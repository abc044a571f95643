# Runs the layer check on the fixture tree ROOT and requires it to fail with exactly the report
# in EXPECTED: every forbidden include named by file and line, and nothing about allowed ones.
#   cmake -DCHECKER=check-layers.sh -DROOT=dir -DGAMES="flow;vehicles" -DEXPECTED=file -P ...
execute_process(COMMAND bash "${CHECKER}" "${ROOT}" ${GAMES}
    RESULT_VARIABLE status ERROR_VARIABLE report)
file(READ "${EXPECTED}" expected)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "exit status ${status}, expected 1\n${report}")
endif()
if(NOT report STREQUAL expected)
    message(FATAL_ERROR "report differs from ${EXPECTED}:\n${report}")
endif()

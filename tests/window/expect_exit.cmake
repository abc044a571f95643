# Runs COMMAND (a ;-list) and checks its exit status against STATUS and its standard error
# against the regular expression STDERR:
#   cmake -DCOMMAND="prog;arg" -DSTATUS=3 -DSTDERR="no display" -P expect_exit.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
message("${out}${err}")
if(NOT status STREQUAL "${STATUS}")
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
    message(FATAL_ERROR "standard error does not match \"${STDERR}\"")
endif()

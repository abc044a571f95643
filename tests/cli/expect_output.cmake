# Runs COMMAND (a ;-list) and checks its exit status against STATUS, and its standard output
# and standard error against the regular expressions STDOUT and STDERR when they are given:
#   cmake -DCOMMAND="prog;--help" -DSTATUS=0 -DSTDOUT="--scene" -P expect_output.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
message("${out}${err}")
if(NOT status STREQUAL "${STATUS}")
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
    message(FATAL_ERROR "standard output does not match \"${STDOUT}\"")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
    message(FATAL_ERROR "standard error does not match \"${STDERR}\"")
endif()

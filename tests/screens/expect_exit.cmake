# Runs COMMAND (with ARGS) and fails unless it exits with STATUS and its standard error matches ERROR.
# Usage: cmake -DCOMMAND=prog [-DARGS=a;b] -DSTATUS=n -DERROR=regex -P expect_exit.cmake
execute_process(COMMAND ${COMMAND} ${ARGS} RESULT_VARIABLE status ERROR_VARIABLE error
                OUTPUT_VARIABLE output)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}; standard error:\n${error}")
endif()
if(NOT error MATCHES "${ERROR}")
  message(FATAL_ERROR "standard error does not match '${ERROR}':\n${error}")
endif()
message(STATUS "exit status ${status}; standard error:\n${error}")

# Runs PROGRAM with ARGUMENTS (separated by spaces) and fails unless it exits with STATUS and its standard error matches
# STDERR (a regular expression): a crash or a different error is not the fault a test names.
#   cmake -DPROGRAM=tool -DARGUMENTS="frobnicate" -DSTATUS=2 -DSTDERR="unknown" -P ExpectExit.cmake
separate_arguments(arguments UNIX_COMMAND "${ARGUMENTS}")
execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}; stderr:\n${err}")
endif()
if(NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr does not match \"${STDERR}\":\n${err}")
endif()

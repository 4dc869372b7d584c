# Replays every shipped level with the browser build's tulie-levels.js under node and with the
# desktop's tulie-levels, and fails unless both print the same, byte for byte, and exit alike.
# Each level is replayed with its solution and a few moves past the win (ignored, said so), and
# with its solution backwards (blocked moves, losses); then a bad move string and a missing file.
#   cmake -DWEB_TOOL=... -DDESKTOP_TOOL=... -DLEVELS=... -P replay_matches.cmake
if(NOT EXISTS "${DESKTOP_TOOL}")
  message(STATUS "no desktop tulie-levels at ${DESKTOP_TOOL}: build it first (scripts/test does)")
  # CTest reads this as a skip (SKIP_REGULAR_EXPRESSION).
  message(STATUS "web_replay: skipped")
  return()
endif()
file(STRINGS ${LEVELS}/solutions.txt lines REGEX "^lvl[0-9]+\\.dat ")
set(cases "")
foreach(line ${lines})
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 moves)
  string(REGEX REPLACE "(.)" "\\1;" letters "${moves}")
  list(REVERSE letters)
  string(REPLACE ";" "" backwards "${letters}")
  list(APPEND cases "${LEVELS}/${name}|${moves}UDLR" "${LEVELS}/${name}|${backwards}")
endforeach()
list(APPEND cases "${LEVELS}/lvl1.dat|UDXL" "${LEVELS}/lvl999.dat|U")
set(compared 0)
set(differ 0)
foreach(case ${cases})
  string(REPLACE "|" ";" args "${case}")
  execute_process(COMMAND node ${WEB_TOOL} replay ${args}
    OUTPUT_VARIABLE web_out ERROR_VARIABLE web_err RESULT_VARIABLE web_status)
  execute_process(COMMAND ${DESKTOP_TOOL} replay ${args}
    OUTPUT_VARIABLE desk_out ERROR_VARIABLE desk_err RESULT_VARIABLE desk_status)
  if(NOT web_out STREQUAL desk_out OR NOT web_err STREQUAL desk_err
     OR NOT web_status STREQUAL desk_status)
    message(SEND_ERROR "replay ${args}: the browser build's tool differs from the desktop's\n"
                       "--- desktop (exit ${desk_status})\n${desk_out}${desk_err}"
                       "--- browser (exit ${web_status})\n${web_out}${web_err}")
    math(EXPR differ "${differ} + 1")
  endif()
  math(EXPR compared "${compared} + 1")
endforeach()
message(STATUS "${compared} replays compared, ${differ} differ")

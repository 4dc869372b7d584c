# The program as a user starts it: its command line, its display check, and the stop signals.
add_executable(command_line_tests ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cpp)
target_link_libraries(command_line_tests PRIVATE screens GTest::gtest_main)
tulie_warnings(command_line_tests)
gtest_discover_tests(command_line_tests)

# The real program with no display at all: answers come before any window system is touched.
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
add_test(NAME program.version COMMAND ${no_display} $<TARGET_FILE:tulie> --version)
set_tests_properties(program.version PROPERTIES PASS_REGULAR_EXPRESSION "^Tulie 2\\.1\\.0\n$")
add_test(NAME program.help COMMAND ${no_display} $<TARGET_FILE:tulie> --help)
set_tests_properties(program.help PROPERTIES PASS_REGULAR_EXPRESSION "^Usage: tulie .*TULIE_SOUNDFONT")
# An unknown option and a missing display each end with their own status, never Qt's abort (134).
add_test(NAME program.unknown_option
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tulie> -DARGS=--frobnicate -DSTATUS=2
          "-DERROR=^tulie: unknown option '--frobnicate'\nUsage: tulie"
          -P ${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)
add_test(NAME program.no_display
  COMMAND ${no_display} ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tulie> -DSTATUS=1
          "-DERROR=^tulie: no display found \\(DISPLAY is not set\\)[^\n]*\n$"
          -P ${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)
add_test(NAME program.unreachable_display
  COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=WAYLAND_DISPLAY DISPLAY=:4093
          ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tulie> -DSTATUS=1
          "-DERROR=tulie: cannot open the display \\(DISPLAY=:4093"
          -P ${CMAKE_CURRENT_LIST_DIR}/expect_exit.cmake)

add_test(NAME program.stop_signals COMMAND ${CMAKE_CURRENT_LIST_DIR}/stop_signals.sh $<TARGET_FILE:tulie>)
set_tests_properties(program.stop_signals PROPERTIES TIMEOUT 120)

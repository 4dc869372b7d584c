# The screen layer and the play screen, driven through real widgets with Qt Test.
add_executable(play_screen_tests
  ${CMAKE_CURRENT_LIST_DIR}/screens_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_widgets_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play_input_test.cpp)
target_link_libraries(play_screen_tests PRIVATE screens Qt6::Test GTest::gtest)
tulie_warnings(play_screen_tests)
gtest_discover_tests(play_screen_tests
  DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")

# Not a test: opens one level in a real window, for looking at the screen under Xvfb.
add_executable(play_look ${CMAKE_CURRENT_LIST_DIR}/play_look.cpp)
target_link_libraries(play_look PRIVATE screens)
tulie_warnings(play_look)

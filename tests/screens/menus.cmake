# The title, menu, result and credits screens and the settings store, driven through real widgets on the offscreen platform.
add_executable(menus_screen_tests
  ${CMAKE_CURRENT_LIST_DIR}/screens_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus_fixture.h
  ${CMAKE_CURRENT_LIST_DIR}/settings_store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_buttons_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_texts_fit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/title_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/credits_test.cpp)
set_target_properties(menus_screen_tests PROPERTIES AUTOMOC ON)
target_include_directories(menus_screen_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(menus_screen_tests PRIVATE screens Qt6::Test GTest::gtest)
tulie_warnings(menus_screen_tests)
gtest_discover_tests(menus_screen_tests
  DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")

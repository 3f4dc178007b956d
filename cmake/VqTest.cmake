include(GoogleTest)

# vq_add_test(NAME SOURCES... LIBS libs...): one GoogleTest executable per area, with the
# shared test helpers, registered with CTest case by case. Parameterised cases are named by
# their own names, never by a dump of their bytes.
function(vq_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vq::test_support GTest::gtest
    GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

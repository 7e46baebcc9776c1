# Run by CTest before the tests: registers one test per GoogleTest suite of a program. One process
# a suite, not one a test: starting a Qt program costs more than most tests themselves.
# Inputs: PROGRAM (the test program), PREFIX (test name prefix), ENVIRONMENT.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  add_test("${PREFIX}.listing" "${PROGRAM}" --gtest_list_tests)
  return()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/SuiteSeconds.cmake")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends its name with a dot (typed suites add a comment).
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    add_test("${PREFIX}.${suite}" "${PROGRAM}" "--gtest_filter=${suite}.*")
    set_tests_properties("${PREFIX}.${suite}" PROPERTIES ENVIRONMENT "${ENVIRONMENT}")
    foreach(entry IN LISTS TRIMLOG_SUITE_SECONDS)
      if(entry MATCHES "^${PREFIX}\\.${suite}=([0-9]+)$")
        set_tests_properties("${PREFIX}.${suite}" PROPERTIES COST ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endif()
endforeach()

# Helpers shared by the folders' CMakeLists.

include(GoogleTest)

# Every test has a time limit (ctest's TIMEOUT, in seconds): a test that
# deadlocks or waits for ever fails at its limit, and the run goes on,
# rather than hanging until CI gives up. A test case's limit is
# SENNAVIK_TEST_TIMEOUT, some five times the slowest case's time (25 s,
# four binaries' tests at once); a binary run as one test sets its own.
# Under a sanitizer (-fsanitize in the compile flags) every limit is
# tripled: test_oradb's slowest case took 30 s under AddressSanitizer,
# eight times its plain time.
set(SENNAVIK_TEST_TIMEOUT 120 CACHE STRING "ctest's time limit of one test case, in seconds")
set(SENNAVIK_TEST_TIMEOUT_FACTOR 1)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(SENNAVIK_TEST_TIMEOUT_FACTOR 3)
endif()

# The time limit of a test whose own limit is seconds (empty: a test
# case's), under this build's factor.
function(sennavik_test_timeout out seconds)
  if(NOT seconds)
    set(seconds ${SENNAVIK_TEST_TIMEOUT})
  endif()
  math(EXPR limit "${seconds} * ${SENNAVIK_TEST_TIMEOUT_FACTOR}")
  set(${out} ${limit} PARENT_SCOPE)
endfunction()

# sennavik_gtest(NAME DIR <folder> LIBS <libs...> [QT] [ONE_PROCESS] [TIMEOUT seconds])
# One test binary from every .cpp under <folder> (recursively). QT binaries run
# with a QApplication on the offscreen platform (main from tests/support).
# ctest runs each test case as a process of its own, except for a binary
# marked ONE_PROCESS: its fixtures are costly to build (a generated demo
# repository), so ctest runs it once, as one test, and its own output names
# any case that fails.
# Every test carries its binary's name as a label (ctest -L '^test_oradb$'),
# and a time limit: TIMEOUT's, or a test case's (SENNAVIK_TEST_TIMEOUT).
function(sennavik_gtest name)
  cmake_parse_arguments(T "QT;ONE_PROCESS" "DIR;TIMEOUT" "LIBS" ${ARGN})
  sennavik_test_timeout(timeout "${T_TIMEOUT}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} sennavik_testsupport GTest::gtest GTest::gmock)
  if(T_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE sennavik_qtmain Qt6::Widgets Qt6::Charts Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(T_ONE_PROCESS)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name}
      ENVIRONMENT_MODIFICATION "XDG_STATE_HOME=set:${CMAKE_BINARY_DIR}/test-state" TIMEOUT ${timeout})
  else()
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 LABELS ${name}
                 ENVIRONMENT_MODIFICATION "XDG_STATE_HOME=set:${CMAKE_BINARY_DIR}/test-state"
                 TIMEOUT ${timeout}
      DISCOVERY_TIMEOUT 120)
  endif()
endfunction()

# Sources of a folder (not recursive) whose file names match a regex.
function(sennavik_sources out dir regex)
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(result)
  foreach(f ${all})
    get_filename_component(n ${f} NAME)
    if(n MATCHES "${regex}")
      list(APPEND result ${f})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

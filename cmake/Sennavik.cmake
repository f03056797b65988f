# Helpers shared by the folders' CMakeLists.

include(GoogleTest)

# sennavik_gtest(NAME DIR <folder> LIBS <libs...> [QT] [ONE_PROCESS])
# One test binary from every .cpp under <folder> (recursively). QT binaries run
# with a QApplication on the offscreen platform (main from tests/support).
# ctest runs each test case as a process of its own, except for a binary
# marked ONE_PROCESS: its fixtures are costly to build (a generated demo
# repository), so ctest runs it once, as one test, and its own output names
# any case that fails.
# Every test carries its binary's name as a label (ctest -L '^test_oradb$').
function(sennavik_gtest name)
  cmake_parse_arguments(T "QT;ONE_PROCESS" "DIR" "LIBS" ${ARGN})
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
      ENVIRONMENT_MODIFICATION "XDG_STATE_HOME=set:${CMAKE_BINARY_DIR}/test-state")
  else()
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 LABELS ${name}
                 ENVIRONMENT_MODIFICATION "XDG_STATE_HOME=set:${CMAKE_BINARY_DIR}/test-state"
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

# ROKKA_TESTS: ON builds the test suites and benchmarks (GoogleTest and Google
# Benchmark required), OFF leaves them out, AUTO (the default) builds them when
# both are installed, so a machine set up only for playing still configures.
set(ROKKA_TESTS AUTO CACHE STRING "Build the tests and benchmarks: ON, OFF or AUTO")
set_property(CACHE ROKKA_TESTS PROPERTY STRINGS AUTO ON OFF)
enable_testing()
set(ROKKA_BUILD_TESTS OFF)
if(ROKKA_TESTS STREQUAL "ON")
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  set(ROKKA_BUILD_TESTS ON)
elseif(ROKKA_TESTS STREQUAL "AUTO")
  find_package(GTest QUIET)
  find_package(benchmark QUIET)
  if(GTest_FOUND AND benchmark_FOUND)
    set(ROKKA_BUILD_TESTS ON)
  else()
    message(STATUS "GoogleTest or Google Benchmark missing: tests and benchmarks left out "
                   "(scripts/install-deps --test installs them)")
  endif()
elseif(NOT ROKKA_TESTS STREQUAL "OFF")
  message(FATAL_ERROR "ROKKA_TESTS must be ON, OFF or AUTO, not \"${ROKKA_TESTS}\"")
endif()
if(ROKKA_BUILD_TESTS)
  include(GoogleTest)
endif()

# rokka_add_test(<name> [GL] SOURCES <files...> LIBS <targets...> [ENV <VAR=value>]
#                [LABELS <labels...>])
# One GoogleTest executable whose cases are registered with CTest one by one.
# Suites that run threads take LABELS threads so that `make tsan` runs them.
# Shared fixtures (tests/support/*.h) are on every suite's include path.
# GL suites draw into an offscreen GL ES context (tests/support/GlTestEnvironment.cpp),
# so they need no display.
function(rokka_add_test name)
  cmake_parse_arguments(T "GL" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  if(T_GL)
    list(APPEND T_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/GlTestEnvironment.cpp)
  endif()
  list(APPEND T_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/TestHome.cpp
                        ${PROJECT_SOURCE_DIR}/tests/support/TsanSuppressions.cpp)
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  set(props)
  if(T_ENV)
    list(LENGTH T_ENV count)
    if(count GREATER 1)
      # The discovered tests' properties are expanded once more as a list, which
      # would take every variable after the first for a property name.
      message(FATAL_ERROR "rokka_add_test(${name}): ENV takes one variable")
    endif()
    list(APPEND props ENVIRONMENT "${T_ENV}")
  endif()
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(props)
    list(PREPEND props PROPERTIES)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    ${props})
endfunction()

# rokka_isolate_tests(): call at the end of a CMakeLists.txt that uses add_test.
# Every test of that folder gets a home of its own in the build tree, so nothing
# it runs writes to ~/.local/share, ~/.config or ~/.cache. GoogleTest suites of
# rokka_add_test get a fresh one per process from tests/support/TestHome.cpp.
function(rokka_isolate_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(LENGTH tests count)
  set_property(GLOBAL APPEND PROPERTY ROKKA_ISOLATED_TEST_DIRS "${CMAKE_CURRENT_SOURCE_DIR}=${count}")
  foreach(test ${tests})
    string(MAKE_C_IDENTIFIER "${test}" folder)
    set(home ${PROJECT_BINARY_DIR}/test-homes/${folder})
    file(MAKE_DIRECTORY ${home})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
      HOME=${home} XDG_DATA_HOME=${home}/.local/share XDG_CONFIG_HOME=${home}/.config
      XDG_CACHE_HOME=${home}/.cache)
  endforeach()
endfunction()

# Fails the configure when a folder under `dir` adds tests with add_test that
# rokka_isolate_tests() has not seen (not called, or called before the last).
function(rokka_check_isolated_tests dir)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  list(LENGTH tests count)
  get_property(isolated GLOBAL PROPERTY ROKKA_ISOLATED_TEST_DIRS)
  if(count GREATER 0 AND NOT "${dir}=${count}" IN_LIST isolated)
    message(FATAL_ERROR "${dir}/CMakeLists.txt adds tests: end it with rokka_isolate_tests() "
                        "so that they do not run in the real home folder")
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    rokka_check_isolated_tests(${subdir})
  endforeach()
endfunction()

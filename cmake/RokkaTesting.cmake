enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# rokka_add_test(<name> [GL] SOURCES <files...> LIBS <targets...> [ENV <VAR=value>]
#                [LABELS <labels...>])
# One GoogleTest executable whose cases are registered with CTest one by one.
# Suites that run threads take LABELS threads so that `make tsan` runs them.
# GL suites draw into an offscreen GL ES context (tests/support/GlTestEnvironment.cpp),
# so they need no display.
function(rokka_add_test name)
  cmake_parse_arguments(T "GL" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  if(T_GL)
    list(APPEND T_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/GlTestEnvironment.cpp)
  endif()
  add_executable(${name} ${T_SOURCES})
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

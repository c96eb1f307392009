# rokka_expect_exit(<test name> <exit status> <regex> <target> [args...])
# A test that the tool ends with the status and prints what the regex matches.
function(rokka_expect_exit name status regex target)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DEXIT=${status} -DMATCH=${regex}
            -P ${PROJECT_SOURCE_DIR}/tools/common/expect.cmake -- $<TARGET_FILE:${target}> ${ARGN})
endfunction()

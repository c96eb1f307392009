# cmake -DPACKAGES=<folder of the .deb> -P check-lintian.cmake
# lintian at its most demanding on the package check-package.cmake built:
# fails on any error or warning and prints every tag. Informational tags
# left are named with their reasons in docs/packaging.md.
cmake_minimum_required(VERSION 3.25)
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(STATUS "lintian is not installed (scripts/install-deps --test): skipped")
  return()
endif()
file(GLOB debs ${PACKAGES}/*.deb)
if(NOT debs)
  message(FATAL_ERROR "no package in ${PACKAGES}")
endif()
execute_process(COMMAND ${LINTIAN} -EvIL +pedantic ${debs}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "lintian says:\n${out}")
if(out MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian finds errors or warnings")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian failed (${result}): ${err}")
endif()

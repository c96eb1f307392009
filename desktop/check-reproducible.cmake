# cmake -DSOURCE=<source tree> -DGENERATOR=<generator> -DPROGRAMS=rokka-sim,...
#       -P check-reproducible.cmake
# Builds the programs from two copies of the source tree in folders of
# different names and lengths and compares them byte for byte, debug
# information included: nothing of the folder a build ran in may reach a
# program. The headless programs are enough to show it for every program,
# which compile with the same flags (the whole game: make reproducible).
cmake_minimum_required(VERSION 3.25)
set(tmp "$ENV{TMPDIR}")
if(NOT tmp)
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 8 suffix)
set(root ${tmp}/rokka-reproducible-${suffix})
set(folders ${root}/a ${root}/a-much-longer-folder-name)
if(NOT JOBS)
  set(JOBS 4)
endif()
string(REPLACE "," ";" programs "${PROGRAMS}")

function(fail message)
  file(REMOVE_RECURSE ${root})
  message(FATAL_ERROR "${message}")
endfunction()

foreach(folder ${folders})
  file(MAKE_DIRECTORY ${folder})
  foreach(entry CMakeLists.txt cmake mcts engine platform libraries Classes tools desktop Resources)
    file(COPY ${SOURCE}/${entry} DESTINATION ${folder})
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${folder} -B ${folder}/build -G ${GENERATOR}
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKKA_TESTS=OFF
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    fail("configuring ${folder} failed: ${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${folder}/build -j ${JOBS} --target ${programs}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    fail("building in ${folder} failed: ${out}${err}")
  endif()
endforeach()

list(GET folders 0 first)
list(GET folders 1 second)
foreach(program ${programs})
  file(GLOB_RECURSE built LIST_DIRECTORIES false RELATIVE ${first}/build ${first}/build/*/${program})
  if(NOT built)
    fail("no ${program} was built in ${first}")
  endif()
  foreach(path ${built})
    file(SHA256 ${first}/build/${path} one)
    file(SHA256 ${second}/build/${path} other)
    if(NOT one STREQUAL other)
      fail("${path} differs between ${first} and ${second}")
    endif()
    file(STRINGS ${first}/build/${path} leaks REGEX "${root}")
    if(leaks)
      fail("${path} names its build folder: ${leaks}")
    endif()
    message(STATUS "${path}: the same in both folders")
  endforeach()
endforeach()
file(REMOVE_RECURSE ${root})

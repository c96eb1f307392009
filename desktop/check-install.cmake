# cmake -DBUILD=<build tree> -DAPP_ID=<id> -DICON_SIZES=16,24,... [-DDESKTOP_FILE_VALIDATE=<tool>]
#       -P check-install.cmake
# Installs the build into a temporary prefix outside it and starts the
# installed programs from another working folder.
set(tmp "$ENV{TMPDIR}")
if(NOT tmp)
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(prefix ${tmp}/rokka-install-${suffix})
set(work ${prefix}-work)
file(MAKE_DIRECTORY ${work})
# Only what lies beside the programs may be used.
set(ENV{ROKKA_RESOURCES_DIR} "")

function(fail message)
  file(REMOVE_RECURSE ${prefix} ${work})
  message(FATAL_ERROR "${message}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  fail("cmake --install failed: ${errors}")
endif()

set(expected
  games/rokka-sim
  bin/platform-sandbox
  share/rokka/Resources-gen/fonts/DejaVuSans.ttf
  share/rokka/Resources-gen/fonts/DejaVuSansCondensed-Bold.ttf
  share/rokka/Resources-main/iphonehd/app-icon.png
  share/rokka/sandbox/WidgetScreen.json
  share/doc/rokka/copyright
  share/doc/rokka/changelog.gz)
if(EXISTS ${prefix}/games/rokka)
  list(APPEND expected share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
    share/man/man6/rokka.6.gz share/man/man6/rokka-sim.6.gz)
  string(REPLACE "," ";" sizes "${ICON_SIZES}")
  foreach(size ${sizes})
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  endforeach()
endif()
# EXISTS follows links: a font link must reach a font.
foreach(file ${expected})
  if(NOT EXISTS ${prefix}/${file})
    fail("the install lacks ${file}")
  endif()
endforeach()
if(EXISTS ${prefix}/games/rokka AND DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/${APP_ID}.desktop
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    fail("the installed desktop entry is not valid")
  endif()
endif()

execute_process(COMMAND ${prefix}/games/rokka-sim --fast --deals 1 --think 5
  WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "1 deals")
  fail("the installed rokka-sim did not play (${result}): ${out}${err}")
endif()

if(EXISTS ${prefix}/games/rokka)
  execute_process(COMMAND ${prefix}/games/rokka --data-dir ${work}/data --screenshot ${work}/rokka.png
      --frames 5
    WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0 OR NOT EXISTS ${work}/rokka.png)
    fail("the installed rokka did not draw (${result}): ${out}${err}")
  endif()
endif()

foreach(run showcase widgets)
  set(args --screenshot ${work}/${run}.png --frames 60)
  if(run STREQUAL "widgets")
    list(PREPEND args --widgets)
  endif()
  execute_process(COMMAND ${prefix}/bin/platform-sandbox ${args}
    WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0 OR NOT EXISTS ${work}/${run}.png)
    fail("the installed platform-sandbox (${run}) did not draw (${result}): ${out}${err}")
  endif()
  if(run STREQUAL "widgets" AND NOT out MATCHES "widgets: plays 1")
    fail("the installed sandbox did not read its layout: ${out}${err}")
  endif()
endforeach()

file(REMOVE_RECURSE ${prefix} ${work})
message(STATUS "installed tree runs")

# cmake -DBUILD=<build tree> -DDPKG_DEB=<dpkg-deb> -DAPP_ID=<id> -DOUT=<folder>
#       [-DDESKTOP_FILE_VALIDATE=<tool>] [-DAPPSTREAMCLI=<tool>] -P check-package.cmake
# Builds the Debian packages (rokka, rokka-data) into OUT, unpacks them into a
# root of their own, validates the desktop entry and metainfo and starts the
# packaged programs from there. The packages stay in OUT for check-lintian.cmake.
cmake_minimum_required(VERSION 3.25)
set(work ${OUT})
set(ENV{ROKKA_RESOURCES_DIR} "")
file(REMOVE_RECURSE ${work})

function(fail message)
  message(FATAL_ERROR "${message}")
endfunction()

execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${work}/packages
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB game ${work}/packages/rokka_*.deb)
file(GLOB data ${work}/packages/rokka-data_*_all.deb)
if(NOT result EQUAL 0 OR NOT game OR NOT data)
  fail("cpack made no rokka and rokka-data packages (${result}): ${out}${err}")
endif()
set(root ${work}/root)
foreach(deb ${game} ${data})
  execute_process(COMMAND ${DPKG_DEB} -x ${deb} ${root} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    fail("dpkg-deb cannot unpack ${deb}")
  endif()
endforeach()
# The fonts the data package links to come with its dependencies
# (fonts-dejavu-core, fonts-dejavu-extra), as on an installed system: the game
# refuses to start without them.
set(system_fonts /usr/share/fonts/truetype/dejavu)
if(EXISTS ${system_fonts})
  file(MAKE_DIRECTORY ${root}/usr/share/fonts/truetype)
  file(CREATE_LINK ${system_fonts} ${root}/usr/share/fonts/truetype/dejavu SYMBOLIC)
endif()
set(expected usr/games/rokka usr/games/rokka-sim usr/share/applications/${APP_ID}.desktop
  usr/share/metainfo/${APP_ID}.metainfo.xml usr/share/icons/hicolor/256x256/apps/${APP_ID}.png
  usr/share/man/man6/rokka.6.gz usr/share/man/man6/rokka-sim.6.gz
  usr/share/doc/rokka/copyright usr/share/doc/rokka/changelog.gz
  usr/share/doc/rokka-data/copyright usr/share/doc/rokka-data/changelog.gz
  usr/share/rokka/Resources-main/iphonehd/app-icon.png)
foreach(file ${expected})
  if(NOT EXISTS ${root}/${file})
    fail("the package lacks /${file}")
  endif()
endforeach()
foreach(unwanted usr/bin/platform-sandbox usr/games/platform-sandbox)
  if(EXISTS ${root}/${unwanted})
    fail("the package holds the sandbox")
  endif()
endforeach()
# The fonts are Debian's, reached through links that stay inside /usr.
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansCondensed-Bold.ttf)
  set(link ${root}/usr/share/rokka/Resources-gen/fonts/${font})
  if(NOT IS_SYMLINK ${link})
    fail("the package ships ${font} instead of linking Debian's")
  endif()
  file(READ_SYMLINK ${link} target)
  if(NOT target STREQUAL "../../../fonts/truetype/dejavu/${font}")
    fail("${font} links to ${target}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_DEB} -f ${data} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "fonts-dejavu-core" OR NOT depends MATCHES "fonts-dejavu-extra")
  fail("rokka-data does not depend on the fonts it links: ${depends}")
endif()
execute_process(COMMAND ${DPKG_DEB} -f ${game} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "rokka-data [(]= ")
  fail("rokka does not depend on its own rokka-data: ${depends}")
endif()
# What the programs read is not the programs' package's.
execute_process(COMMAND ${DPKG_DEB} -c ${game} OUTPUT_VARIABLE listing)
if(listing MATCHES "/usr/share/rokka/")
  fail("rokka holds files of rokka-data")
endif()

if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${root}/usr/share/applications/${APP_ID}.desktop
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    fail("the packaged desktop entry is not valid: ${out}${err}")
  endif()
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
      ${root}/usr/share/metainfo/${APP_ID}.metainfo.xml
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    fail("the packaged metainfo is not valid: ${out}${err}")
  endif()
endif()

# The packaged programs start from the unpacked root, with the system's fonts.
execute_process(COMMAND ${root}/usr/games/rokka-sim --fast --deals 1 --think 5
  WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "1 deals")
  fail("the packaged rokka-sim did not play (${result}): ${out}${err}")
endif()
execute_process(COMMAND ${root}/usr/games/rokka --data-dir ${work}/data
    --screenshot ${work}/rokka.png --frames 5
  WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT EXISTS ${work}/rokka.png)
  fail("the packaged rokka did not draw (${result}): ${out}${err}")
endif()
file(REMOVE_RECURSE ${root} ${work}/data)

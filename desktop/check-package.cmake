# cmake -DBUILD=<build tree> -DDPKG_DEB=<dpkg-deb> -DAPP_ID=<id> -P check-package.cmake
# Builds the Debian package, unpacks it into a temporary root and starts the
# packaged program from there.
set(tmp "$ENV{TMPDIR}")
if(NOT tmp)
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(work ${tmp}/rokka-package-${suffix})
set(ENV{ROKKA_RESOURCES_DIR} "")

function(fail message)
  file(REMOVE_RECURSE ${work})
  message(FATAL_ERROR "${message}")
endfunction()

execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${work}/packages
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs ${work}/packages/*.deb)
list(LENGTH debs count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  fail("cpack made no package (${result}): ${out}${err}")
endif()
execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${work}/root RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("dpkg-deb cannot unpack ${debs}")
endif()
set(expected usr/bin/rokka-sim usr/share/rokka/Resources-gen/fonts/DejaVuSans.ttf)
if(EXISTS ${BUILD}/Classes/rokka)
  list(APPEND expected usr/bin/rokka usr/share/applications/${APP_ID}.desktop
    usr/share/metainfo/${APP_ID}.metainfo.xml usr/share/icons/hicolor/256x256/apps/${APP_ID}.png)
endif()
foreach(file ${expected})
  if(NOT EXISTS ${work}/root/${file})
    fail("the package lacks /${file}")
  endif()
endforeach()
if(EXISTS ${work}/root/usr/bin/platform-sandbox)
  fail("the package holds the sandbox")
endif()
execute_process(COMMAND ${work}/root/usr/bin/rokka-sim --fast --deals 1 --think 5
  WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "1 deals")
  fail("the packaged rokka-sim did not play (${result}): ${out}${err}")
endif()
if(EXISTS ${work}/root/usr/bin/rokka)
  execute_process(COMMAND ${work}/root/usr/bin/rokka --data-dir ${work}/data
      --screenshot ${work}/rokka.png --frames 5
    WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0 OR NOT EXISTS ${work}/rokka.png)
    fail("the packaged rokka did not draw (${result}): ${out}${err}")
  endif()
endif()
file(REMOVE_RECURSE ${work})

# What playing, installing and packaging build, the build tree's share folder,
# the installed resources and the Debian package. Included after every layer,
# so it knows which programs exist.

# The programs find their read-only files beside them, in share/rokka/ of the
# install prefix or of the build tree (platform/files/AppFolders.h). Here the
# build tree gets links to the content and to the sandbox's files.
set(ROKKA_BUILD_SHARE ${PROJECT_BINARY_DIR}/share/rokka)
file(MAKE_DIRECTORY ${ROKKA_BUILD_SHARE})
file(GLOB rokka_content RELATIVE ${PROJECT_SOURCE_DIR}/Resources ${PROJECT_SOURCE_DIR}/Resources/*)
foreach(entry ${rokka_content} sandbox)
  set(original ${PROJECT_SOURCE_DIR}/Resources/${entry})
  if(entry STREQUAL "sandbox")
    set(original ${PROJECT_SOURCE_DIR}/tools/platform-sandbox)
  endif()
  file(REMOVE ${ROKKA_BUILD_SHARE}/${entry})
  file(CREATE_LINK ${original} ${ROKKA_BUILD_SHARE}/${entry} SYMBOLIC)
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/Resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rokka
  COMPONENT game)


# Everything cmake --install copies (make install and make package build it).
add_custom_target(rokka-installable)
foreach(program rokka rokka-sim platform-sandbox)
  if(TARGET ${program})
    add_dependencies(rokka-installable ${program})
  endif()
endforeach()

# make package: one .deb of the game's files (the sandbox stays out), its
# library dependencies found by dpkg-shlibdeps.
set(ROKKA_PACKAGE_MAINTAINER "Rokka developers <rokka@invalid>" CACHE STRING
  "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rokka)
set(CPACK_PACKAGE_VENDOR "Rokka developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vietnamese six-card trick-taking game against five computer opponents")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ROKKA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The GL ES driver is loaded at run time, so no library names it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")
include(CPack)

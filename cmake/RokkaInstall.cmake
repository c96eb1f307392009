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

# The DejaVu fonts come from Debian's font packages (fonts-dejavu-core,
# fonts-dejavu-extra) instead of a second copy: the install links them
# (cmake/RokkaFontLinks.cmake). The build tree reads its own copies.
set(ROKKA_LINKED_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansCondensed-Bold.ttf)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rokka
  COMPONENT data
  PATTERN "DejaVu*.ttf" EXCLUDE
  PATTERN "LICENSE-DejaVu.txt" EXCLUDE)
install(CODE "set(ROKKA_FONT_FOLDER \"${CMAKE_INSTALL_DATADIR}/rokka/Resources-gen/fonts\")
set(ROKKA_FONT_SOURCE \"${PROJECT_SOURCE_DIR}/Resources/Resources-gen/fonts\")
set(ROKKA_LINKED_FONTS \"${ROKKA_LINKED_FONTS}\")" COMPONENT data)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/RokkaFontLinks.cmake COMPONENT data)

# The manual pages of the game's programs, written from their --help when
# they are built (help2man), so they cannot drift from the options.
find_program(HELP2MAN help2man)
set(ROKKA_MANUALS)
set(rokka_name "Vietnamese six-card trick-taking game against five computer opponents")
set(rokka-sim_name "the headless Rokka table: computer seats play deal after deal")
foreach(program rokka rokka-sim)
  if(NOT TARGET ${program})
    continue()
  endif()
  if(NOT HELP2MAN)
    message(WARNING "help2man is missing: no manual page of ${program}")
    continue()
  endif()
  set(page ${PROJECT_BINARY_DIR}/manuals/${program}.6)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/manuals
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ROKKA_RELEASE_EPOCH}
      ASAN_OPTIONS=detect_leaks=0 ${HELP2MAN} --no-info --section=6 --name=${${program}_name}
      --version-string=${PROJECT_VERSION} --output=${page} $<TARGET_FILE:${program}>
    COMMAND gzip -9nf ${page}
    DEPENDS ${program}
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  list(APPEND ROKKA_MANUALS ${page}.gz)
endforeach()
add_custom_target(rokka-manuals ALL DEPENDS ${ROKKA_MANUALS})
install(FILES ${ROKKA_MANUALS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# The package's documents: the changelog and the copyright file.
configure_file(${PROJECT_SOURCE_DIR}/desktop/copyright.in ${PROJECT_BINARY_DIR}/doc/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/desktop/changelog.in ${PROJECT_BINARY_DIR}/doc/changelog @ONLY)
file(STRINGS ${PROJECT_BINARY_DIR}/doc/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^rokka [(]${PROJECT_VERSION}[)] ")
  message(FATAL_ERROR "desktop/changelog.in begins with '${newest}', not version ${PROJECT_VERSION}")
endif()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/doc/changelog
  # The configured text, not only its source: a new maintainer setting
  # changes it in a build folder that already had the package.
  DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(rokka-documents ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)
foreach(component game data)
  set(package rokka)
  if(component STREQUAL "data")
    set(package rokka-data)
  endif()
  install(FILES ${PROJECT_BINARY_DIR}/doc/copyright ${PROJECT_BINARY_DIR}/doc/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# Stripping as Debian's does: the compiler's .comment and .note go too.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  foreach(program rokka rokka-sim)
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ROKKA_INSTALL_GAMESDIR}/\${program}\")
    if(EXISTS \"\${file}\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\${file}\")
    endif()
  endforeach()
endif()" COMPONENT game)


# Everything cmake --install copies (make install and make package build it).
add_custom_target(rokka-installable)
add_dependencies(rokka-installable rokka-manuals rokka-documents)
foreach(program rokka rokka-sim platform-sandbox)
  if(TARGET ${program})
    add_dependencies(rokka-installable ${program})
  endif()
endforeach()

# make package: the game's programs and desktop files in rokka, what they
# read (the same on every architecture) in rokka-data; the sandbox stays out.
# The programs' library dependencies are found by dpkg-shlibdeps.
# docs/packaging.md tells how to build and check them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rokka)
set(CPACK_PACKAGE_VENDOR "Rokka developers")
# Each package's description begins with its own synopsis (so no
# CPACK_PACKAGE_DESCRIPTION_SUMMARY, which CPack would put before both).
set(rokka_description "Rokka is a trick-taking card game for one player at a table of six seats.
Every seat is dealt six cards. In rounds one to four a seat beats the
winning card or folds its smallest card face down (thiep); in round five
the seats still in show a card (trung) and in round six their last one
(xo). A seat that wins none of the first four rounds is out (guc tung).
The five computer opponents think with a Monte Carlo tree search, in five
difficulties and an expert.
Play chips are wagered at one of twelve stakes and settled after every
deal, with a daily reward, statistics, sound and music, in Vietnamese and
English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ROKKA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ROKKA_HOMEPAGE}")
set(CPACK_DEBIAN_GAME_PACKAGE_NAME rokka)
set(CPACK_DEBIAN_GAME_DESCRIPTION
  "Vietnamese six-card trick-taking game against five computer opponents\n${rokka_description}")
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "rokka-data (= ${PROJECT_VERSION})")
# The GL ES driver is loaded at run time, so no library names it.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME rokka-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "pictures, sounds and texts for the Rokka card game
${rokka_description}
.
This package holds the game's pictures, sounds, layouts and texts, the
same on every architecture.")
# The fonts its links reach.
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_STRIP_FILES ON)
include(CPack)

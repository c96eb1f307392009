# Run by cmake --install (RokkaInstall.cmake sets ROKKA_FONT_FOLDER,
# ROKKA_FONT_SOURCE and ROKKA_LINKED_FONTS first). The game's DejaVu fonts
# become links to those of Debian's fonts-dejavu-core and fonts-dejavu-extra:
# relative under the /usr prefix, as the package has them, absolute under any
# other. A system without them gets the source tree's copies and their
# licence instead, so an install always draws its texts.
set(system_fonts /usr/share/fonts/truetype/dejavu)
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ROKKA_FONT_FOLDER}")
file(MAKE_DIRECTORY "${folder}")
foreach(font ${ROKKA_LINKED_FONTS})
  set(link "${folder}/${font}")
  file(REMOVE "${link}")
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    file(RELATIVE_PATH target "/usr/${ROKKA_FONT_FOLDER}" "${system_fonts}/${font}")
  elseif(EXISTS "${system_fonts}/${font}")
    set(target "${system_fonts}/${font}")
  else()
    message(STATUS "Installing: ${link} (no ${system_fonts}/${font}: a copy)")
    file(COPY "${ROKKA_FONT_SOURCE}/${font}" "${ROKKA_FONT_SOURCE}/LICENSE-DejaVu.txt"
      DESTINATION "${folder}")
    continue()
  endif()
  message(STATUS "Installing: ${link} -> ${target}")
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
endforeach()

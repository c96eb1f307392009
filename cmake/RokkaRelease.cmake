# How every build compiles beyond warnings: no build folder in what is built,
# and in release and package builds Debian's hardening flags.

# __FILE__ and the debug information name files from the source tree (".")
# and the build tree ("build"), so two builds of one commit in two folders
# give identical programs. The build tree may lie inside the source tree: the
# last matching map wins.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

# dpkg-buildflags with every hardening feature: fortified functions, the
# stack protector, format checks, control-flow protection, read-only
# relocations bound at start (relro, bindnow) and PIE. The build type keeps
# choosing optimisation and debug information; the sanitizer and fuzzing
# builds instrument instead.
option(ROKKA_HARDENING "Release builds take Debian's hardening flags (dpkg-buildflags)" ON)
if(ROKKA_HARDENING AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND NOT ROKKA_SANITIZE AND NOT ROKKA_FUZZ)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
          ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^(-O.*|-g.*|-f(file|debug|macro)-prefix-map=.*)$")
      if(kind STREQUAL "LDFLAGS")
        add_link_options(${flags})
      else()
        add_compile_options(${flags})
      endif()
      set(ROKKA_HARDENING_${kind} "${flags}")
    endforeach()
    message(STATUS "Hardening: ${ROKKA_HARDENING_CPPFLAGS} ${ROKKA_HARDENING_CXXFLAGS} ${ROKKA_HARDENING_LDFLAGS}")
  else()
    message(WARNING "dpkg-buildflags (package dpkg-dev) is missing: built without hardening flags")
  endif()
endif()

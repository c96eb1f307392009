# Warnings are errors everywhere in our own code.
add_compile_options(-Wall -Wextra -Werror)
# GCC 12 at -O3 reports overlapping copies inside libstdc++'s own string
# concatenation (GCC bug 105329), in code that has none.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
  # The same compiler's optimised builds also take a moved-from alternative
  # of std::variant inside std::optional for uninitialised (a false report
  # from inlined libstdc++ destructors); debug builds keep the warning.
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo>:-Wno-maybe-uninitialized>)
endif()

# ROKKA_SANITIZE: empty, "address,undefined" or "thread".
set(ROKKA_SANITIZE "" CACHE STRING "Sanitizers to build with (address,undefined | thread)")
if(ROKKA_SANITIZE)
  add_compile_options(-fsanitize=${ROKKA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${ROKKA_SANITIZE})
  add_compile_definitions(ROKKA_SANITIZED=1)
endif()

# ROKKA_FUZZ: build the libFuzzer targets (needs clang).
option(ROKKA_FUZZ "Build libFuzzer targets" OFF)

find_package(Threads REQUIRED)

# Debian's games policy: the programs in games/ of the prefix (/usr/games in
# the package), what they read in share/rokka/, which they find from there.
set(ROKKA_INSTALL_GAMESDIR games CACHE STRING "Folder of the installed programs under the prefix")

# Who answers for the Debian package (its Maintainer field and changelog)
# and where the game lives on the web (the package's Homepage, the AppStream
# metainfo's links and screenshots): docs/packaging.md.
set(default_maintainer "Rokka developers <maintainers@rokka.example.org>")
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
# Build folders configured before there was a real default still cache the
# old placeholder address, which lintian refuses: they take the default too.
if(ROKKA_PACKAGE_MAINTAINER STREQUAL "Rokka developers <rokka@invalid>")
  unset(ROKKA_PACKAGE_MAINTAINER CACHE)
endif()
set(ROKKA_PACKAGE_MAINTAINER "${default_maintainer}" CACHE STRING
  "Maintainer field of the Debian package and its changelog: \"Name <address>\" (default: DEBFULLNAME <DEBEMAIL> when set)")
set(ROKKA_HOMEPAGE "https://rokka.example.org/" CACHE STRING "The game's web page")
set(ROKKA_SOURCE_URL "https://rokka.example.org/source/" CACHE STRING
  "Where the game's source can be browsed")
set(ROKKA_SCREENSHOTS_URL "https://rokka.example.org/screenshots/" CACHE STRING
  "Folder on the web holding the pictures of docs/images the metainfo shows, ending in /")

# The release of PROJECT_VERSION as the changelog's newest entry dates it:
# the metainfo and the manual pages carry the same date.
file(STRINGS ${PROJECT_SOURCE_DIR}/desktop/changelog.in signatures REGEX "^ -- ")
list(GET signatures 0 newest)
string(REGEX REPLACE "^ -- .*  " "" released "${newest}")
execute_process(COMMAND date -u -d "${released}" +%Y-%m-%d OUTPUT_VARIABLE ROKKA_RELEASE_DATE
  OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND date -u -d "${released}" +%s OUTPUT_VARIABLE ROKKA_RELEASE_EPOCH
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT ROKKA_RELEASE_DATE MATCHES "^[0-9]+-[0-9]+-[0-9]+$")
  message(FATAL_ERROR "desktop/changelog.in: no date in its newest signature '${newest}'")
endif()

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

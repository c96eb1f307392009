# Warnings are errors everywhere in our own code.
add_compile_options(-Wall -Wextra -Werror)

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

# Thin wrappers around CMake. Every target installs what it needs first:
# playing needs only the build tools and libraries, the test targets add
# GoogleTest, Google Benchmark, clang and the desktop-file validators.
BUILD    ?= build
JOBS     ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CMAKE_ARGS ?=
PLAY_ARGS  ?=
PREFIX     ?= /usr/local
CONFIGURE   = cmake -S . $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

.PHONY: all deps test-deps build test play install package reproducible sanitize tsan bench \
        format format-check content fuzz clean

all: build

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --test

$(BUILD)/CMakeCache.txt:
	$(CONFIGURE) -B $(BUILD)

# The whole build wants the suites: a build first configured for playing only
# is configured again with them.
build: test-deps
	@grep -qx 'ROKKA_TESTS:STRING=ON' $(BUILD)/CMakeCache.txt 2>/dev/null || \
	  $(CONFIGURE) -B $(BUILD) -DROKKA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Builds only the game and starts it.
play: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target rokka
	@$(BUILD)/Classes/rokka $(PLAY_ARGS)

# The game and what it reads under PREFIX (games/, share/rokka/, the manual
# pages, the desktop entry, metainfo and icons).
install: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target rokka-installable
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian packages rokka and rokka-data of the same files in $(BUILD)/packages/
# (docs/packaging.md).
package: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target rokka-installable
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/packages

# Every packaged program built from two copies of the tree in two folders
# must come out byte for byte the same (the tests do it for the headless ones).
reproducible: deps
	cmake -DSOURCE=$(CURDIR) -DGENERATOR="$(if $(GENERATOR),Ninja,Unix Makefiles)" \
	  -DPROGRAMS=rokka,rokka-sim -DJOBS=$(JOBS) -P desktop/check-reproducible.cmake

sanitize: test-deps
	$(CONFIGURE) -B build-sanitize -DROKKA_TESTS=ON -DROKKA_SANITIZE=address,undefined
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

# Threaded code under ThreadSanitizer: the suites labelled "threads".
tsan: test-deps
	$(CONFIGURE) -B build-tsan -DROKKA_TESTS=ON -DROKKA_SANITIZE=thread
	cmake --build build-tsan -j $(JOBS)
	ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -L threads

bench: test-deps
	$(CONFIGURE) -B build-bench -DROKKA_TESTS=ON -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS)
	@for b in $$(find build-bench/bench -type f -executable -name 'bench-*' | sort); do echo "== $$b"; $$b; done

fuzz: test-deps
	CC=clang CXX=clang++ $(CONFIGURE) -B build-fuzz -DROKKA_TESTS=ON -DROKKA_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)

content:
	@scripts/install-deps --content
	$(MAKE) -C tools/content

# clang-format of the version Debian ships (scripts/clang-format checks it).
format: test-deps
	@git ls-files -z '*.h' '*.hpp' '*.cpp' '*.cc' | xargs -0 scripts/clang-format -i

# Fails, naming the files, when any tracked source is not formatted.
format-check: test-deps
	@git ls-files -z '*.h' '*.hpp' '*.cpp' '*.cc' | xargs -0 scripts/clang-format --dry-run -Werror

clean:
	rm -rf build build-sanitize build-tsan build-bench build-fuzz

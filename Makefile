# Thin wrappers around CMake. Every target installs what it needs first.
BUILD    ?= build
JOBS     ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CMAKE_ARGS ?=
PLAY_ARGS  ?=

.PHONY: all deps build test play sanitize tsan bench format content fuzz clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Starts the game; until the game scene exists, the headless table.
play: build
	@if [ -x $(BUILD)/Classes/rokka ]; then $(BUILD)/Classes/rokka $(PLAY_ARGS); \
	elif [ -x $(BUILD)/tools/sim/rokka-sim ]; then $(BUILD)/tools/sim/rokka-sim $(PLAY_ARGS); \
	else echo "Nothing playable is built yet; 'make test' runs the rules engine's tests."; fi

sanitize: deps
	cmake -S . -B build-sanitize $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKKA_SANITIZE=address,undefined $(CMAKE_ARGS)
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

# Threaded code under ThreadSanitizer: the suites labelled "threads".
tsan: deps
	cmake -S . -B build-tsan $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKKA_SANITIZE=thread $(CMAKE_ARGS)
	cmake --build build-tsan -j $(JOBS)
	ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -L threads

bench: deps
	cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build build-bench -j $(JOBS)
	@for b in $$(find build-bench/bench -type f -executable -name 'bench-*' | sort); do echo "== $$b"; $$b; done

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKKA_FUZZ=ON $(CMAKE_ARGS)
	cmake --build build-fuzz -j $(JOBS)

content:
	@scripts/install-deps --content
	$(MAKE) -C tools/content

format:
	@git ls-files '*.h' '*.hpp' '*.cpp' '*.cc' | xargs clang-format -i

clean:
	rm -rf build build-sanitize build-tsan build-bench build-fuzz

# The two set-up commands of the README: `make run` and `make test`.
BUILD     ?= build
BUILD_SAN ?= build-asan
BUILD_BENCH ?= build-bench
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
WERROR    ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS = -DVITRINE_WERROR=$(WERROR)

.PHONY: all deps configure build run test sanitize-test bench format format-check translations clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

# Make's "Entering directory" lines from CMake's nested makes say nothing to a reader.
QUIET = MAKEFLAGS=--no-print-directory

build: configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS)

# Only the program: the test programs are built by `make test`.
run: configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS) --target vitrine
	@scripts/run-app $(BUILD)/bin/vitrine

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize-test: deps
	@cmake -S . -B $(BUILD_SAN) $(CMAKE_FLAGS) -DVITRINE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@$(QUIET) cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD_BENCH) $(CMAKE_FLAGS) -DVITRINE_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(QUIET) cmake --build $(BUILD_BENCH) -j $(JOBS)
	@for b in $(BUILD_BENCH)/bench/*; do echo "== $$b"; QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} $$b || exit 1; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Every translations/*.ts brought up to date with the program's texts, translations kept.
translations:
	@python3 translations/update_ts.py

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_BENCH)

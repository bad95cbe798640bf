# The two set-up commands of the README: `make run` and `make test`.
BUILD     ?= build
BUILD_SAN ?= build-asan
BUILD_BENCH ?= build-bench
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
WERROR    ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS = -DVITRINE_WERROR=$(WERROR)

.PHONY: all deps configure build run test sanitize-test bench format format-check clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-app $(BUILD)/bin/vitrine

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize-test: deps
	@cmake -S . -B $(BUILD_SAN) $(CMAKE_FLAGS) -DVITRINE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)

# Runs every benchmark (programs named *_bench), each to its end, then lists the goals beside
# their figures; fails when a benchmark could not run or missed a goal.
bench: deps
	@cmake -S . -B $(BUILD_BENCH) $(CMAKE_FLAGS) -DVITRINE_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS) --target benchmarks
	@failed=""; : > $(BUILD_BENCH)/goals.txt; \
	for b in $(BUILD_BENCH)/bench/*_bench; do \
		name=$$(basename $$b); echo "== $$name"; \
		{ QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} $$b 2>&1; echo $$? > $(BUILD_BENCH)/$$name.rc; } \
			| tee $(BUILD_BENCH)/$$name.txt; \
		grep -E '^  (PASS|FAIL)  ' $(BUILD_BENCH)/$$name.txt | sed "s/^/$$name:/" >> $(BUILD_BENCH)/goals.txt; \
		[ "$$(cat $(BUILD_BENCH)/$$name.rc)" = 0 ] || failed="$$failed $$name"; \
	done; \
	echo; echo "== goals"; cat $(BUILD_BENCH)/goals.txt; \
	if [ -n "$$failed" ]; then echo "bench: failed or missed a goal:$$failed"; exit 1; fi; \
	echo "bench: every benchmark ran and met its goals"

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_BENCH)

# The two set-up commands of the README: `make run` and `make test`.
BUILD     ?= build
BUILD_SAN ?= build-asan
BUILD_BENCH ?= build-bench
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
WERROR    ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS = -DVITRINE_WERROR=$(WERROR)

.PHONY: all deps configure build run test sanitize-test bench package screenshots format format-check clean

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

bench: deps
	@cmake -S . -B $(BUILD_BENCH) $(CMAKE_FLAGS) -DVITRINE_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS)
	@for b in $(BUILD_BENCH)/bench/*; do echo "== $$b"; QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} $$b || exit 1; done

# A Debian package of what `cmake --install` installs, in $(BUILD)/; scripts/check-package
# checks it (CI does).
package: build
	@cd $(BUILD) && { cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }; }
	@grep 'generated' $(BUILD)/cpack.log

# The README's pictures of the main window in each language, taken by the display test that
# opens the program on a private X server.
screenshots: configure
	@cmake --build $(BUILD) -j $(JOBS) --target vitrine
	@mkdir -p docs
	@VITRINE_SCREENSHOTS=$(CURDIR)/docs VITRINE_TEST_ARTIFACTS=$(BUILD)/test-artifacts \
		/usr/bin/python3 tests/display/test_first_paint.py --binary $(BUILD)/bin/vitrine \
		FirstPaint.test_mainWindowPaintsInFrenchByDefault \
		FirstPaint.test_langEnShowsEnglishOrSaysItFallsBackToFrench

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_BENCH)

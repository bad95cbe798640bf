# The two set-up commands of the README: `make run` and `make test`.
BUILD     ?= build
BUILD_SAN ?= build-asan
BUILD_BENCH ?= build-bench
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
WERROR    ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS = -DVITRINE_WERROR=$(WERROR)

.PHONY: all deps configure build run test unit-test sanitize-test sanitize-build soak bench package screenshots \
	format format-check translations clean

all: build

# `make unit-test` needs only the build's and the unit tests' packages.
DEPS_FLAGS ?=
DISPLAY_TESTS ?= ON
CMAKE_FLAGS += -DVITRINE_DISPLAY_TESTS=$(DISPLAY_TESTS)

deps:
	@scripts/install-deps $(DEPS_FLAGS)

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

# Make's "Entering directory" lines from CMake's nested makes say nothing to a reader.
QUIET = MAKEFLAGS=--no-print-directory

build: configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS)

# Only the program: the test programs are built by `make test`. Without a display the program
# itself says so, and how to get one.
run: configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS) --target vitrine
	@$(BUILD)/bin/vitrine

# CTEST_FLAGS passes further options to CTest (as `-E NAME` leaves a test out).
CTEST_FLAGS ?=
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

# The build and the tests that need no display server: what a Qt without Xvfb, AT-SPI or a
# compositor can check.
unit-test:
	@$(MAKE) --no-print-directory test DEPS_FLAGS=--unit DISPLAY_TESTS=OFF

sanitize-build: deps
	@cmake -S . -B $(BUILD_SAN) $(CMAKE_FLAGS) -DVITRINE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@$(QUIET) cmake --build $(BUILD_SAN) -j $(JOBS)

sanitize-test: sanitize-build
	@cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

# Seeded random input on the sanitizer build: `make soak SEED=42 SOAK_SECONDS=60` replays a run.
SOAK_SECONDS ?= 600
# Its invariants read the windows' sizes as drawn for DejaVu Sans, which the suite also pins.
soak: sanitize-build
	@FONTCONFIG_FILE=$(CURDIR)/$(BUILD_SAN)/tests/fontconfig/dejavu_sans.conf \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LC_ALL=C.UTF-8 \
		VITRINE_TEST_ARTIFACTS=$(CURDIR)/$(BUILD_SAN)/test-artifacts \
		/usr/bin/python3 tests/display/soak.py --binary $(BUILD_SAN)/bin/vitrine \
		--duration $(SOAK_SECONDS) $(if $(SEED),--seed $(SEED))

# Runs every benchmark (programs named *_bench), each to its end, then lists the goals beside
# their figures; fails when a benchmark could not run or missed a goal.
# The start-up is measured among a desktop's fonts too: --bench installs them.
bench:
	@scripts/install-deps --bench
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
		/usr/bin/python3 -B tests/display/test_first_paint.py --binary $(BUILD)/bin/vitrine \
		FirstPaint.test_mainWindowPaintsInFrenchByDefault \
		FirstPaint.test_langEnShowsEnglishOrSaysItFallsBackToFrench

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Every translations/*.ts brought up to date with the program's texts, translations kept: Qt's
# lupdate reads each id and its built-in text from the //% comment beside it.
LUPDATE ?= /usr/lib/qt6/bin/lupdate
translations: deps
	@$(LUPDATE) -silent -locations none -no-obsolete src/common/Localization.cpp \
		-ts translations/*.ts

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_BENCH)

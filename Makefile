# The README's commands. Each one sets up what is missing first.
BUILD_DIR ?= build
PREFIX ?= /usr/local
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all setup setup-test configure build run test test-build test-sanitize mutants fuzz fuzz-build fuzz-merge fuzz-line-copy bench install uninstall package clean

# A second build with AddressSanitizer and UndefinedBehaviorSanitizer, and
# the fuzz target's clang build; each keeps its own folder.
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
# Left out of the sanitizer pass: install_tree checks the installed files
# and starts the installed program, Chromium included, in its own process
# under Xvfb; wayland_session runs the window's code on Qt's Wayland plugin,
# which keeps its protocol objects to the end of the process (LeakSanitizer
# reports them in libwayland-client). The sanitized code either would run is
# covered by the other tests.
SANITIZE_SKIP ?= ^(install_tree|wayland_session)$$

all: build

# What building and running need; each other command adds its own group.
setup:
	@./scripts/install-deps build

setup-test:
	@./scripts/install-deps build test

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

# Only the program and what it loads: a build tree made by make test keeps
# its tests, but running does not wait for them.
run: configure
	@cmake --build $(BUILD_DIR) --target quorvel
	@$(BUILD_DIR)/bin/quorvel

# The whole suite once as built, warnings treated as errors, then once more
# under the sanitizers.
# Tests that share state are marked so in CMake; the others run TEST_JOBS
# at a time. A part of the suite runs alone with, for example,
# cd build && ctest -L engine (labels: engine, cli, widgets, web, install).
TEST_JOBS ?= 2

test: test-build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest -j$(TEST_JOBS) --output-on-failure
	@$(MAKE) --no-print-directory test-sanitize

test-build: setup-test
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DBUILD_TESTING=ON \
	    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
	@cmake --build $(BUILD_DIR)

test-sanitize: setup-test
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja $(CMAKE_FLAGS) -DBUILD_TESTING=ON \
	    -DQUORVEL_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR)
	@cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest -j$(TEST_JOBS) --output-on-failure -E '$(SANITIZE_SKIP)'

# Small faults planted one at a time in FILES, each built and tested in
# BUILD_DIR; prints the ones no test noticed. scripts/mutants lists its
# settings (TESTS, LABELS, MUTANTS_PER_FILE, MUTANT_TIMEOUT).
mutants:
	@BUILD_DIR=$(BUILD_DIR) TEST_JOBS=$(TEST_JOBS) ./scripts/mutants $(FILES)

# Runs each fuzz target for FUZZ_SECONDS: the differential one (whole merges
# through the file system), then the in-memory one over the line copy
# (millions of runs; FUZZ_JOBS processes side by side, each logging to
# $(FUZZ_DIR)/fuzz-N.log, then the runs of each are printed). New finds go to
# $(FUZZ_DIR)/corpus and $(FUZZ_DIR)/line_copy_corpus; a mismatch or crash
# leaves its input in $(FUZZ_DIR)/artifacts, to be added to the target's
# corpus under tests/fuzz once mended. Leak checks are left to the sanitizer
# pass: here they would run every new input twice.
FUZZ_JOBS ?= 1

fuzz: fuzz-merge fuzz-line-copy

fuzz-build:
	@./scripts/install-deps build fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja $(CMAKE_FLAGS) -DBUILD_TESTING=ON \
	    -DQUORVEL_FUZZ=ON -DQUORVEL_SANITIZE=ON \
	    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
	     -fsanitize-coverage-ignorelist=$(CURDIR)/tests/fuzz/coverage_ignorelist.txt" >/dev/null
	@cmake --build $(FUZZ_DIR) --target quorvel_fuzz quorvel_line_copy_fuzz
	@mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/line_copy_corpus $(FUZZ_DIR)/artifacts

fuzz-merge: fuzz-build
	@$(FUZZ_DIR)/bin/quorvel_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -detect_leaks=0 \
	    -artifact_prefix=$(FUZZ_DIR)/artifacts/ $(FUZZ_DIR)/corpus tests/fuzz/corpus

fuzz-line-copy: fuzz-build
	@rm -f $(FUZZ_DIR)/fuzz-*.log
	@cd $(FUZZ_DIR) && ./bin/quorvel_line_copy_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=1024 \
	    -detect_leaks=0 -jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS) -artifact_prefix=artifacts/ \
	    line_copy_corpus $(CURDIR)/tests/fuzz/line_copy_corpus
	@grep -h '^Done' $(FUZZ_DIR)/fuzz-*.log

bench: build
	@./scripts/install-deps bench
	@./bench/run

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Removes exactly what the last install put in place.
uninstall:
	@xargs -d '\n' rm -f < $(BUILD_DIR)/install_manifest.txt

package: build
	@./scripts/install-deps package
	@cd $(BUILD_DIR) && cpack -G DEB

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)

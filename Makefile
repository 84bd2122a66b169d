# The two set-up commands: `make run` and `make check` (see README.md).
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)

CTEST := QT_QPA_PLATFORM=offscreen ctest --output-on-failure

.PHONY: deps configure configure-asan build build-asan run test suite test-asan suite-asan check bench clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

# Everything: both programs, the tests, the fuzz target and the benchmarks (compiled, not run).
build: configure
	cmake --build $(BUILD) --parallel $(JOBS)

# Only what runs: the two programs and the clipboard holder.
run: configure
	cmake --build $(BUILD) --parallel $(JOBS) --target Kardelo Vesperin KardeloSchowek
	$(BUILD)/bin/Kardelo

test: build
	$(MAKE) --no-print-directory suite

# The suite in the tree as it is built, without building it.
suite:
	cd $(BUILD) && $(CTEST) --parallel $(JOBS)

# The sanitizer tree is compiled by clang: it compiles sanitized code in about half GCC's time, and its
# sanitizers check what GCC's let through.
ASAN_CXX ?= clang++

configure-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARDELO_ASAN=ON -DCMAKE_CXX_COMPILER=$(ASAN_CXX)

# The suite again, built in a folder of its own under AddressSanitizer, LeakSanitizer and UBSan
# (the benchmarks are left out of that build).
build-asan: configure-asan
	cmake --build $(ASAN_BUILD) --parallel $(JOBS)

test-asan: build-asan
	$(MAKE) --no-print-directory suite-asan

suite-asan:
	cd $(ASAN_BUILD) && $(CTEST) --parallel $(JOBS)

# What CI runs: the suite, and the suite under the sanitizers. The two trees are built one after the
# other, each on every core; then one ctest run takes the entries of both (a test file in CHECK_BUILD
# names the two trees; the sanitized entries are named asan.<entry>), so that no pass waits on its last
# entries while the other's cores stand idle. One slot more than the cores: many entries wait on their
# children. Nothing runs at a lower priority: on a busy machine such a job would wait for every other
# program.
CHECK_BUILD ?= build-check

check: build build-asan
	mkdir -p $(CHECK_BUILD)
	printf 'subdirs("%s" "%s")\n' "$(abspath $(BUILD))" "$(abspath $(ASAN_BUILD))" > $(CHECK_BUILD)/CTestTestfile.cmake
	cd $(CHECK_BUILD) && $(CTEST) --parallel $$(( $(JOBS) + 1 ))

# The whole-process start-up benchmark shows its windows on a display: a virtual one when none is set.
XRUN := $(if $(DISPLAY),,$(shell command -v xvfb-run >/dev/null && echo 'xvfb-run -a -s "-screen 0 1280x800x24"'))

bench: build
	for b in $(BUILD)/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then $(XRUN) "$$b" || exit 1; fi; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CHECK_BUILD)

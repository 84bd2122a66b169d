# The two set-up commands: `make run` and `make test` (see README.md).
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean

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
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS)

# The whole-process start-up benchmark shows its windows on a display: a virtual one when none is set.
XRUN := $(if $(DISPLAY),,$(shell command -v xvfb-run >/dev/null && echo 'xvfb-run -a -s "-screen 0 1280x800x24"'))

bench: build
	for b in $(BUILD)/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then $(XRUN) "$$b" || exit 1; fi; done

clean:
	rm -rf $(BUILD)

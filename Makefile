# The two entry points: `make run` plays the game's main job, `make test` runs every test
# (once plainly, once under AddressSanitizer and UndefinedBehaviorSanitizer). Plain `make`
# lists the targets. JOBS sets the parallel build and test jobs (default: every core).
JOBS  ?= $(shell nproc)
BUILD ?= build
ASAN  ?= build-asan
FUZZ  ?= build-fuzz
FUZZ_SECONDS ?= 30
KESTREL = $(BUILD)/src/app/kestrel
# Warnings are errors in CI (which sets CI), and warnings elsewhere.
WERROR ?= $(if $(CI),ON,OFF)
# Recursive makes (CMake's) print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

# Builds the program alone (with the targets given), quietly: its log is shown only when the
# build fails.
BUILD_PROGRAM = echo "building the program (log: $(BUILD)/program-build.log)"; \
	cmake --build $(BUILD) --target kestrel $(1) -j $(JOBS) >$(BUILD)/program-build.log 2>&1 || \
	{ cat $(BUILD)/program-build.log; exit 1; }

.DEFAULT_GOAL := help
.PHONY: help setup configure build build-asan run test test-plain test-asan bench bench-window load-ranks check content fuzz window screenshots install clean

help:
	@echo "make run         set up, build the program only and autoplay one story mission from a fresh start"
	@echo "make test        set up, build and run every test: plainly, then under ASan and UBSan"
	@echo "make build       build everything (program, tests, benchmarks) into $(BUILD)/"
	@echo "make check       validate all content"
	@echo "make content     bake the navigation meshes of the levels (content/navmesh) that are missing or stale"
	@echo "make window      play in a desktop window"
	@echo "make screenshots regenerate the README's pictures (under Xvfb)"
	@echo "make bench       run the benchmarks (medians of 5 repetitions)"
	@echo "make bench-window the window's frame times on a gameplay level (under Xvfb)"
	@echo "make load-ranks  200 clients on the rank service for 30 s, on SQLite and on Redis"
	@echo "make install     install bin/kestrel, lib/kestrel/kestrel-window.so and share/kestrel/content under PREFIX (default /usr/local)"
	@echo "make fuzz        build the libFuzzer targets (clang) and run each for FUZZ_SECONDS (default 30)"
	@echo "make clean       remove the build folders"
	@echo "Variables: JOBS=N parallel jobs (default: $(JOBS), every core); BUILD, ASAN build folders; PREFIX; WERROR=ON|OFF"

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DKESTREL_SANITIZE=ON -DKESTREL_BENCH=OFF -DKESTREL_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

run: configure
	@$(BUILD_PROGRAM)
	@echo "== kestrel autoplay story: one mission from a fresh start (store in $(BUILD)/run-data)"
	@$(KESTREL) autoplay story --missions 1 --fresh --show concise --data-dir $(BUILD)/run-data

test: test-plain test-asan

test-plain: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# The window's frame times at 1280 x 720 under a virtual display with Mesa's software renderer:
# a gameplay level, every frame drawn, the median and the 99th percentile.
bench-window: build
	@rm -rf $(BUILD)/bench-window-data
	@xvfb-run -a -s "-screen 0 1280x720x24" $(KESTREL) window --fixed-step --frame-stats --seed 1 --fresh \
		--data-dir $(BUILD)/bench-window-data --script bench/window_frames.txt >/dev/null

# The rank service's load test in full: 200 clients submitting and fetching for 30 seconds on
# each store (make test runs it for 2 seconds).
load-ranks: build
	@KESTREL_RANKS_LOAD_SECONDS=30 $(BUILD)/tests_rankservice --gtest_filter='*RankLoad*'

# libFuzzer targets (clang, with the sanitizers), each run for FUZZ_SECONDS.
fuzz: setup
	@cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DKESTREL_FUZZ=ON -DKESTREL_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz_scene_loader fuzz_playtest_script fuzz_recording
	@bash scripts/fuzz $(FUZZ) $(FUZZ_SECONDS)

check: configure
	@$(BUILD_PROGRAM)
	@$(KESTREL) check

content: configure
	@$(BUILD_PROGRAM)
	@$(KESTREL) bake

PREFIX ?= /usr/local
install: configure
	@$(call BUILD_PROGRAM,kestrel_window_module)
	@cmake --install $(BUILD) --prefix $(PREFIX)

window: build
	@$(KESTREL) window

# The README's pictures: the window test's script under a virtual display.
SHOTS = $(BUILD)/screenshots
screenshots: build
	@rm -rf $(SHOTS) $(SHOTS)-data
	@xvfb-run -a -s "-screen 0 1280x720x24" $(KESTREL) window --fixed-step --seed 1 --fresh \
		--data-dir $(SHOTS)-data --script tests/window/first_mission.txt --screenshot-dir $(SHOTS) >/dev/null
	@mkdir -p docs/screenshots
	@cp $(SHOTS)/menu.png docs/screenshots/menu.png
	@cp $(SHOTS)/enemy.png docs/screenshots/mission.png
	@echo "wrote docs/screenshots/menu.png and docs/screenshots/mission.png"

clean:
	@rm -rf $(BUILD) $(ASAN) $(FUZZ)

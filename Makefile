# The two entry points: `make run` plays the game's main job, `make test` runs every test
# (once plainly, once under AddressSanitizer and UndefinedBehaviorSanitizer).
JOBS  ?= $(shell nproc)
BUILD ?= build
ASAN  ?= build-asan
KESTREL = $(BUILD)/src/app/kestrel
# Warnings are errors in CI (which sets CI), and warnings elsewhere.
WERROR ?= $(if $(CI),ON,OFF)

.PHONY: setup build build-asan run test test-plain test-asan bench check clean

setup:
	@bash scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DKESTREL_SANITIZE=ON -DKESTREL_BENCH=OFF -DKESTREL_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

run: build
	@$(KESTREL) autoplay story --missions 1 --fresh --data-dir $(BUILD)/run-data

test: test-plain test-asan

test-plain: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

check: build
	@$(KESTREL) check

clean:
	@rm -rf $(BUILD) $(ASAN)

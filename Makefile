# The two commands of the README, and a few more for developers.
BUILD    ?= build
ASAN     ?= build-asan
JOBS     ?= $(shell nproc)
CMAKE    ?= cmake

.PHONY: deps build run test test-main test-asan bench clean

deps:
	./scripts/install-deps

build: deps
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	$(CMAKE) --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/ui/tavolin ]; then $(BUILD)/ui/tavolin; \
	else $(BUILD)/tools/tavolin-keys --help; fi

# Every test, then the engine, core and driver tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (halting on the first report).
test: build
	$(MAKE) test-main test-asan

test-main:
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: deps
	$(CMAKE) -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTAVOLIN_SANITIZE=ON -DTAVOLIN_BUILD_UI=OFF
	$(CMAKE) --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The benchmarks in a Release build: every figure, then the medians against their budgets.
BENCH_BUILD ?= build-bench
bench: deps
	$(CMAKE) -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTAVOLIN_BUILD_BENCH=ON -DTAVOLIN_BUILD_UI=OFF
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target tavolin_bench
	$(BENCH_BUILD)/bench/tavolin_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf $(BUILD) build-*

# The README's pictures, docs/tavolin.png and docs/settings.png, taken under Xvfb.
.PHONY: screenshot
screenshot: build
	./scripts/screenshot $(BUILD)

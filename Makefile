# The two commands of the README, and a few more for developers.
BUILD    ?= build
ASAN     ?= build-asan
CLANG_UBSAN ?= build-clang-ubsan
JOBS     ?= $(shell nproc)
CMAKE    ?= cmake
# Compiler warnings fail the build when ON; `make test` turns it on for every build it makes.
WERROR   ?= OFF

.PHONY: deps configure build run test test-main test-asan test-clang-ubsan test-package bench bench-configure bench-calc bench-startup bench-startup-configure bench-tape clean install package \
	format format-check tidy

deps:
	./scripts/install-deps

configure: deps
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVOLIN_WERROR=$(WERROR)

build: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS)

# Builds the two programs, the window and the driver that the README's examples call, and runs
# the window (or the driver's help, in a build without the windows); `make test` builds the
# tests.
run: configure
	@if grep -q '^TAVOLIN_BUILD_UI:BOOL=ON' $(BUILD)/CMakeCache.txt; then \
	  $(CMAKE) --build $(BUILD) -j $(JOBS) --target tavolin tavolin-keys && $(BUILD)/ui/tavolin; \
	else $(CMAKE) --build $(BUILD) -j $(JOBS) --target tavolin-keys && \
	  $(BUILD)/tools/tavolin-keys --help; fi

# The formatting of every source, then a build where a warning is an error, then clang-tidy on
# our sources, then every test, then every test again, the windows' included (offscreen), under
# AddressSanitizer and UndefinedBehaviorSanitizer (halting on the first report, leaks included),
# then the toolkit-free tests built by clang under both (whose UndefinedBehaviorSanitizer also
# checks pointer arithmetic against an array's bounds, which GCC's leaves alone), then a short
# run of each fuzz target from its committed seeds, then the checks of the installed files and
# the package.
test: WERROR = ON
test: format-check build
	$(MAKE) WERROR=$(WERROR) tidy test-main test-asan test-clang-ubsan test-fuzz test-package

# clang-format with the repository's .clang-format: `format-check` lists the sources that
# differ from it and fails, `format` rewrites them.
format-check: deps
	./scripts/check-format

format: deps
	find engine core settings files ui tools tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# clang-tidy with the repository's .clang-tidy on our own sources, each with its compile command
# from a build that compiles it: this build's (engine, core, settings, files, ui, tools, tests),
# the fuzz build's (fuzz) and the start-up benchmark's (bench), which are only configured for
# it. Fails on any finding.
tidy: build fuzz-configure bench-startup-configure
	JOBS=$(JOBS) ./scripts/run-tidy $(BUILD)=engine,core,settings,files,ui,tools,tests \
	  $(FUZZ_BUILD)=fuzz $(STARTUP_BUILD)=bench

test-main:
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: deps
	$(CMAKE) -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTAVOLIN_SANITIZE=ON -DTAVOLIN_BUILD_UI=ON \
	  -DTAVOLIN_WERROR=$(WERROR)
	$(CMAKE) --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)

test-clang-ubsan: deps
	$(CMAKE) -S . -B $(CLANG_UBSAN) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	  -DTAVOLIN_SANITIZE=ON -DTAVOLIN_BUILD_UI=OFF -DTAVOLIN_WERROR=$(WERROR)
	$(CMAKE) --build $(CLANG_UBSAN) -j $(JOBS)
	cd $(CLANG_UBSAN) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)

# The menu entry, the metadata, the package's files, lintian, and tavolin-keys run from a
# DESTDIR tree.
test-package:
	./scripts/check-package $(BUILD)

# Installs the three programs, the menu entry, the icon, the metadata and the manuals under
# PREFIX; DESTDIR=/some/root puts the tree there instead.
PREFIX ?= /usr/local
install: build
	$(CMAKE) --install $(BUILD) --prefix $(PREFIX)

# The Debian package tavolin_<version>_<arch>.deb, built in $(BUILD) and copied here.
package: build
	cd $(BUILD) && cpack -G DEB
	cp $(BUILD)/tavolin_$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(BUILD)/CMakeCache.txt)_$$(dpkg --print-architecture).deb .

# The benchmarks in a Release build: every figure, then the medians against their budgets;
# first those of the engine and the core, then the main window's (a bit flip in the bits
# panel, on the offscreen platform). `make test` runs none of them.
BENCH_BUILD ?= build-bench
BENCH_OPTIONS = --benchmark_repetitions=5 --benchmark_min_time=0.2 \
	--benchmark_report_aggregates_only=true
bench-configure: deps
	$(CMAKE) -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTAVOLIN_BUILD_BENCH=ON -DTAVOLIN_BUILD_UI=ON

bench: bench-configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target tavolin_bench tavolin_window_bench \
	  tavolin_tape_bench
	$(BENCH_BUILD)/bench/tavolin_bench $(BENCH_OPTIONS)
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/window/tavolin_window_bench $(BENCH_OPTIONS)
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/tape/tavolin_tape_bench $(BENCH_OPTIONS)

# tavolin-calc on 100,000 lines of a/b with 12-digit operands against tavolin-keys --lines
# running the same calculations as key scripts (goal: at most 2 times its CPU time), with bc -l
# on the same file, and its memory on ten times the lines; both programs from the Release build
# of the benchmarks, CALC_RUNS runs of each, interleaved.
CALC_RUNS ?= 5
bench-calc: bench-configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target tavolin-calc tavolin-keys
	RUNS=$(CALC_RUNS) bench/calc/run-calc-bench $(BENCH_BUILD)/tools/tavolin-calc \
	  $(BENCH_BUILD)/tools/tavolin-keys

# The start to the first mapped window: the program and a bare Qt 6 window with the same 31
# buttons (bench/startup/), built in a Release build, started in turn on a virtual X server
# (STARTUP_RUNS starts each after 2 warm-ups, in Japanese and in English). Prints the medians,
# least and greatest of the wall time, the CPU time and the resident memory at the first map,
# and their ratios to the bare window's.
STARTUP_BUILD ?= build-startup
STARTUP_RUNS  ?= 15
bench-startup-configure: deps
	$(CMAKE) -S . -B $(STARTUP_BUILD) -DCMAKE_BUILD_TYPE=Release -DTAVOLIN_BUILD_UI=ON \
	  -DTAVOLIN_BUILD_BENCH=ON -DTAVOLIN_BUILD_TESTS=OFF

bench-startup: bench-startup-configure
	$(CMAKE) --build $(STARTUP_BUILD) -j $(JOBS) --target tavolin tavolin_bare_window \
	  tavolin_startup_probe
	RUNS=$(STARTUP_RUNS) bench/startup/run-startup $(STARTUP_BUILD)/bench/startup/tavolin_startup_probe \
	  bare=$(STARTUP_BUILD)/bench/startup/tavolin_bare_window tavolin=$(STARTUP_BUILD)/ui/tavolin \
	  tavolin+bits=$(STARTUP_BUILD)/ui/tavolin tavolin+tape=$(STARTUP_BUILD)/ui/tavolin

# The tape panel's benchmark alone (bench/tape/, on the offscreen platform; `make bench` runs it
# too): a full tape read from its file and shown at the panel's first opening, and an equals
# appended to the file and shown, against their budgets.
bench-tape: bench-configure
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS) --target tavolin_tape_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/tape/tavolin_tape_bench $(BENCH_OPTIONS)

clean:
	rm -rf $(BUILD) build-* tavolin_*.deb

# The README's pictures in Japanese (docs/tavolin.png, docs/settings.png) and in English
# (docs/tavolin-en.png, docs/settings-en.png), taken under Xvfb.
.PHONY: screenshot
screenshot: build
	./scripts/screenshot $(BUILD)

# Fuzzing with libFuzzer (clang, ASan, UBSan). Each target starts from its committed seeds in
# fuzz/corpus/<target>/. `make fuzz` runs each for FUZZ_SECONDS and keeps what it grows in
# fuzz/corpus-run/ (outside git), with its log; `make -j2 fuzz` runs two at a time.
# `make test-fuzz` runs each for FUZZ_TEST_SECONDS from the seeds alone and fails on any
# finding (a crash, a failed check, a leak or a hang); the input is kept in $(FUZZ_BUILD)/.
FUZZ_BUILD        ?= build-fuzz
FUZZ_SECONDS      ?= 600
FUZZ_TEST_SECONDS ?= 30
FUZZ_TARGETS      := fuzz_core fuzz_settings_file fuzz_key_script fuzz_calc_expression \
                     fuzz_tape_line
FUZZ_MAX_LEN_fuzz_core          := 1024
FUZZ_MAX_LEN_fuzz_settings_file := 64
FUZZ_MAX_LEN_fuzz_key_script    := 2048
# Long enough for the nesting limit of 1000 parentheses.
FUZZ_MAX_LEN_fuzz_calc_expression := 4096
# Past the longest line of an entry, 8192 characters.
FUZZ_MAX_LEN_fuzz_tape_line     := 9000
# fuzz_core mutates at full length from the start, so that long sessions are explored.
FUZZ_EXTRA_fuzz_core            := -len_control=0
FUZZ_OPTIONS = -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -max_len=$(FUZZ_MAX_LEN_$*) \
	$(FUZZ_EXTRA_$*) $(if $(wildcard fuzz/$*.dict),-dict=fuzz/$*.dict)
# The figures of a finished run, from libFuzzer's closing line.
FUZZ_SUMMARY = sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 executions in \2 s, no finding/p'

.PHONY: fuzz fuzz-configure fuzz-build test-fuzz

fuzz-configure: deps
	$(CMAKE) -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DTAVOLIN_FUZZ=ON -DTAVOLIN_BUILD_UI=OFF \
	  -DTAVOLIN_BUILD_TESTS=OFF -DTAVOLIN_WERROR=$(WERROR)

fuzz-build: fuzz-configure
	$(CMAKE) --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)

fuzz: $(addprefix fuzz-run-,$(FUZZ_TARGETS))

# (Pattern rules, so not .PHONY: make skips the rule search for phony targets.)
fuzz-run-%: fuzz-build
	mkdir -p fuzz/corpus-run/$*
	@echo "fuzz: $* for $(FUZZ_SECONDS) s, log in fuzz/corpus-run/$*.log"
	@$(FUZZ_BUILD)/fuzz/$* fuzz/corpus-run/$* fuzz/corpus/$* $(FUZZ_OPTIONS) \
	  -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=fuzz/corpus-run/$*- \
	  > fuzz/corpus-run/$*.log 2>&1 \
	  || { tail -n 60 fuzz/corpus-run/$*.log; echo "fuzz: $* found a fault"; exit 1; }
	@$(FUZZ_SUMMARY) fuzz/corpus-run/$*.log | sed 's/^/fuzz: $* /'

test-fuzz: $(addprefix test-fuzz-run-,$(FUZZ_TARGETS))
	@echo "fuzz: $(words $(FUZZ_TARGETS)) passed, 0 failed"

test-fuzz-run-%: fuzz-build
	rm -rf $(FUZZ_BUILD)/corpus-test/$*
	mkdir -p $(FUZZ_BUILD)/corpus-test/$* $(FUZZ_BUILD)/findings
	@$(FUZZ_BUILD)/fuzz/$* $(FUZZ_BUILD)/corpus-test/$* fuzz/corpus/$* $(FUZZ_OPTIONS) \
	  -max_total_time=$(FUZZ_TEST_SECONDS) -artifact_prefix=$(FUZZ_BUILD)/findings/$*- \
	  > $(FUZZ_BUILD)/$*.log 2>&1 \
	  || { tail -n 60 $(FUZZ_BUILD)/$*.log; echo "fuzz: $* found a fault"; exit 1; }
	@$(FUZZ_SUMMARY) $(FUZZ_BUILD)/$*.log | sed 's/^/fuzz: $* /'

# The two commands of the README, and a few more for developers.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE    ?= cmake

.PHONY: deps build run test bench clean

deps:
	./scripts/install-deps

build: deps
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	$(CMAKE) --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/ui/tavolin ]; then $(BUILD)/ui/tavolin; \
	else $(BUILD)/tools/tavolin-keys --help; fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-*

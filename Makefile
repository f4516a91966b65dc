# QUILLDECK: `make run` builds the programs and starts the tutor, `make test`
# builds everything and runs every test. Each installs what a fresh machine
# lacks for it, and no more. `make install`
# installs the tutor under PREFIX (staged below DESTDIR when given);
# `make package` builds a Debian package in the build directory.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
# The fuzz build (clang, libFuzzer) and how long each target runs.
FUZZ_BUILD ?= build-fuzz
FUZZ_CXX ?= clang++-16
FUZZ_SECONDS ?= 60

.PHONY: run test build test-build deps bench fuzz clean install package

# What each step needs, installed on a fresh machine (tools/ensure_deps.sh).
deps:
	@sh tools/ensure_deps.sh run

# The programs alone: what running and installing need.
build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@ninja -C $(BUILD) -j $(JOBS) programs

run: build
	@$(BUILD)/bin/coach

# Everything, tests and benchmarks included.
test-build:
	@sh tools/ensure_deps.sh run test
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLDECK_TESTS=ON -DQUILLDECK_BENCH=ON >/dev/null
	@ninja -C $(BUILD) -j $(JOBS)

test: test-build
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLDECK_SANITIZE=ON -DQUILLDECK_TESTS=ON -DQUILLDECK_BENCH=OFF >/dev/null
	@ninja -C $(SANITIZE_BUILD) -j $(JOBS) unit_tests scenario_tests coach desk board drill quilldeck
	@echo "== unit and scenario tests (Release)"
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE e2e
	@echo "== unit and scenario tests (address and undefined-behaviour sanitizers)"
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS) -LE e2e
	@echo "== end-to-end tests in tmux"
	@cd $(BUILD) && ctest --output-on-failure -L e2e
	@echo "== end-to-end tests of whole sittings in tmux (sanitizers)"
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -L e2e_sanitized

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@sh tools/ensure_deps.sh package
	@cd $(BUILD) && cpack -G DEB

bench: test-build
	@$(BUILD)/bin/benchmarks
	@$(BUILD)/bin/floor_figures

fuzz:
	@sh tools/ensure_deps.sh run fuzz
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLDECK_FUZZ=ON >/dev/null
	@ninja -C $(FUZZ_BUILD) -j $(JOBS)
	@sh tools/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)

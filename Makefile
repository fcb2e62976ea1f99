# The two commands of the README: `make run` and `make test`. Each installs what it needs first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
RUN_DIR ?= run
EXAMPLE ?= examples/example.sim
JOBS ?= $(shell nproc)

.PHONY: all deps deps-test deps-fuzz configure configure-test build build-test run test test-sanitize fuzz fuzz-short bench clean

all: build

# `make run` installs, configures and builds only what the program needs; `make test` adds the
# tests' packages and builds every test program and benchmark in the same build folder.
deps:
	@bash scripts/install-deps.sh run
deps-test:
	@bash scripts/install-deps.sh test
deps-fuzz:
	@bash scripts/install-deps.sh fuzz

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

configure-test: deps-test
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVANTREL_TESTS=ON >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target vantrel

build-test: configure-test
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program writes Vantrel.ini and Vantrel.log into its working folder, and a run writes its
# files beside the parameter file: it runs in a folder git ignores, on a copy of the example that
# a later `make run` keeps with the user's changes.
run: build
	@mkdir -p $(RUN_DIR)
	@cp -n $(EXAMPLE) $(RUN_DIR)/
	@cd $(RUN_DIR) && ../$(BUILD_DIR)/vantrel $(notdir $(EXAMPLE))

test: build-test
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every test once more, built with the address (leaks on) and undefined-behaviour sanitizers in a
# build folder of its own. No report is suppressed.
SANITIZE_DIR ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize: deps-test
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_SANITIZE=ON -DVANTREL_TESTS=ON >/dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && $(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The fuzz targets of the engine's readers (clang, libFuzzer), each for FUZZ_SECONDS; fuzz-short
# is the bounded run of CI: 8 s a target, two at a time, keeps the nine targets at about 45 s.
FUZZ_SECONDS ?= 300
fuzz: deps-fuzz
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)
fuzz-short: deps-fuzz
	@bash scripts/fuzz.sh 8

bench: build-test
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) build-fuzz

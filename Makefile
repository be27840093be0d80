# The two commands a newcomer needs: `make run` and `make test`.
BUILD     ?= build
SAN_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
# The screens the benchmark runs on, from tests/screens/screen-*.json.
BENCH_SCREENS ?= 1366x768 1920x1080 3840x2160 1920x1080-dpr2
JOBS      ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# CI holds the build to no warnings at all; a newcomer's newer compiler may warn
# where CI's does not, and that should not stop `make run`.
ifeq ($(CI),true)
STRICT := -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
endif

.PHONY: all deps build run test test-sanitize bench format format-check clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(STRICT)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/qelvo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DQELVO_SANITIZE=ON $(STRICT)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DQELVO_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for s in $(BENCH_SCREENS); do \
	  QT_QPA_PLATFORM=offscreen:configfile=$(CURDIR)/tests/screens/screen-$$s.json \
	    $(BENCH_BUILD)/bench_clock $(BENCH_ARGS) || exit 1; \
	done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(BENCH_BUILD)

# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands a newcomer needs: `make run` and `make test`.
BUILD     ?= build
SAN_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
# The screens the benchmark runs on, from tests/screens/screen-*.json.
BENCH_SCREENS ?= 1366x768 1920x1080 3840x2160 1920x1080-dpr2
JOBS      ?= $(shell nproc)
# Looked for when a recipe runs, after the install: on a fresh machine make
# starts before ninja is there.
GENERATOR = $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# CI holds the build to no warnings at all; a newcomer's newer compiler may warn
# where CI's does not, and that should not stop `make run`.
ifeq ($(CI),true)
STRICT := -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
# CI gives each fuzz target a minute; a newcomer's `make test` a few seconds.
# CI starts from a fixed seed, so that a run on the same code explores the same
# inputs and a red run can be taken again; `make fuzz` elsewhere (seed 0) takes
# a new one each time and so keeps finding new inputs.
FUZZ_SECONDS ?= 60
FUZZ_SEED ?= 1
endif
FUZZ_SECONDS ?= 10
FUZZ_SEED ?= 0

.PHONY: all deps build program run test test-sanitize lint package screenshot bench fuzz soak format format-check clean

all: build

# The packages a target needs: for `make run` the program's alone; for the
# tests and the other targets the tools besides (scripts/install-deps.sh lists
# both sets). A target's set holds for what it builds first.
DEPS_SET = run
test test-sanitize lint package screenshot fuzz soak bench format format-check: DEPS_SET = test

deps:
	@bash scripts/install-deps.sh $(DEPS_SET)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(STRICT)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The program alone, without the tests.
program: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target qelvo

# Its files go where the menu entry keeps them: "qelvo" in the documents folder.
run: program
	./$(BUILD)/qelvo --documents

# A Debian package (build/qelvo_*.deb) that lintian finds nothing in, down to
# its informational tags.
package: program
	cd $(BUILD) && cpack -G DEB
	lintian --display-info --fail-on error,warning,info $(BUILD)/qelvo_*.deb

# The README's pictures: the first frame and a problem of 時間の計算, as the
# end-to-end tests take them, and the first page of a worksheet of the first
# start's settings.
screenshot: build
	cd $(BUILD) && ctest -R 'e2e_(startup_credit|time_calculation)' --output-on-failure
	mkdir -p docs && cp $(BUILD)/screenshot.png docs/screenshot.png
	cp $(BUILD)/calc.png docs/calc.png
	rm -rf $(BUILD)/worksheet && mkdir -p $(BUILD)/worksheet
	cd $(BUILD)/worksheet && env -u DISPLAY -u QT_QPA_PLATFORM ../qelvo --worksheet sheet.pdf
	pdftoppm -r 60 -png -f 1 -l 1 -singlefile $(BUILD)/worksheet/sheet.pdf docs/worksheet

# The fuzz targets run briefly as part of the tests wherever clang is there
# (the install script brings it), so that what CI runs a newcomer runs too.
# clang is looked for here, after the install, not when make starts.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@if command -v clang++ >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory fuzz; \
	else \
	  echo "No clang++: the fuzz targets were not run."; \
	fi

test-sanitize: deps
	cmake -S . -B $(SAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DQELVO_SANITIZE=ON $(STRICT)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# clazy over the program's and the tests' sources and clang-tidy over the
# program's, through the compile database of the ordinary build; any finding
# fails.
lint: deps $(BUILD)/CMakeCache.txt
	bash scripts/lint.sh $(BUILD) $(JOBS)

# libFuzzer on the settings reader, the record writer and the records file's
# reader, FUZZ_SECONDS each.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DQELVO_FUZZ=ON $(STRICT)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_settings fuzz_record fuzz_records_csv fuzz_corpus
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_SEED)

# A million random events on the window (SOAK_EVENTS, SOAK_SEEDS, SOAK_JOBS).
soak: build
	bash scripts/soak.sh $(BUILD)

bench: deps
	cmake -S . -B $(BENCH_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DQELVO_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for s in $(BENCH_SCREENS); do \
	  QT_QPA_PLATFORM=offscreen:configfile=$(CURDIR)/tests/screens/screen-$$s.json \
	    $(BENCH_BUILD)/bench_clock $(BENCH_ARGS) || exit 1; \
	done

format: deps
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)

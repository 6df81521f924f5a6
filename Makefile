# Thin wrappers over the CMake presets. `make run` and `make test` are all a newcomer needs.
JOBS ?= $(shell nproc)
BIN := build/release/bin
CHECK_BIN := build/check/bin

.PHONY: all setup build pack run test check-build bench gallery soak fuzz format format-check clean

all: build

setup:
	@bash tools/setup/install

build/release/build.ninja: | setup
	@cmake --preset release >/dev/null

build/check/build.ninja: | setup
	@cmake --preset check >/dev/null

build: setup build/release/build.ninja
	@cmake --build --preset release -j $(JOBS)

pack: build
	@$(BIN)/torv-pack --content content --out build/release/bundles

run: pack
	@$(BIN)/torv $(ARGS)

check-build: setup build/check/build.ninja
	@cmake --build --preset check -j $(JOBS)

test: check-build
	@$(CHECK_BIN)/torv-pack --content content --out build/check/bundles
	@ctest --preset check -j $(JOBS) $(CTEST_ARGS)

bench: pack
	@$(BIN)/torv-bench

gallery: pack
	@$(BIN)/torv-drive --gallery build/gallery/720x1280
	@$(BIN)/torv-drive --window 960x1280 --gallery build/gallery/960x1280

# The readers of outside input (saves, tables, maps, bundles, glyph fields, zips, server answers and
# the HTTP answers that carry them) under libFuzzer with the sanitizers, FUZZ_SECONDS each (default
# 120); each keeps its corpus in build/check/fuzz/<name>. FUZZERS picks some: make fuzz FUZZERS="map zip".
FUZZ_SECONDS ?= 120
FUZZERS ?= archive tables map bundle glyph-fields zip server http
fuzz: setup build/check/build.ninja
	@cmake --build --preset check -j $(JOBS) --target $(addprefix torv-fuzz-,$(FUZZERS))
	@set -e; for f in $(FUZZERS); do \
		mkdir -p build/check/fuzz/$$f; echo "fuzzing the $$f reader for $(FUZZ_SECONDS) s"; \
		$(CHECK_BIN)/torv-fuzz-$$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -malloc_limit_mb=256 \
			-close_fd_mask=2 -print_final_stats=1 build/check/fuzz/$$f; \
	done

soak: pack
	@ctest --test-dir build/release -L soak --output-on-failure

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format-19 -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format-19 --dry-run --Werror

clean:
	@rm -rf build

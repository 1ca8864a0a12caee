# The two everyday commands: `make play` and `make test`. Both install what is missing first.
PRESET ?= release
BUILD  := build/$(PRESET)
ARGS   ?=

.PHONY: play test build deps configure bench lint fuzz soak clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

play: build
	@$(BUILD)/hoofbeat $(ARGS)

test: build
	@ctest --preset $(PRESET)
	@test -x $(BUILD)/validate-content || { echo "make test: $(BUILD)/validate-content is missing" >&2; exit 1; }
	@$(BUILD)/validate-content content

bench: configure
	@cmake --build --preset $(PRESET) --target hb_bench
	@$(BUILD)/hb_bench

# clang-tidy over engine/ and game/; clang-format over the files changed since the last commit.
lint: deps
	@bash scripts/lint.sh

# Fuzzes each loader for SECONDS (scripts/fuzz.sh); findings land in tests/fuzz/found.
SECONDS ?= 60
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@bash scripts/fuzz.sh $(SECONDS)

# The autoplay soak for as long as asked: `make soak MINUTES=60` (JOBS runs side by side).
MINUTES ?= 10
JOBS    ?= 3
soak: build
	@$(BUILD)/hb_autoplay --minutes $(MINUTES) --jobs $(JOBS) --seconds 120 --first-seed 1000 --out $(BUILD)/soak

clean:
	@rm -rf build

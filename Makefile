# Front door: every target first makes sure the Debian packages are there.
JOBS ?= $(shell nproc)
DATA_DIR ?=
PREFIX ?= /usr/local
DESTDIR ?=
ARGS ?=

.PHONY: deps play test test-asan bench demo fuzz soak build-release build-debug install package clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: build-release
	./build/release/desktop/glintpop $(if $(DATA_DIR),--data-dir $(DATA_DIR)) $(ARGS)

# Window tests need a display: without one they run under a virtual X server. The shell
# looks for xvfb-run when the recipe runs, after `deps` may have installed it on a fresh machine.
XVFB = $$(if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then echo xvfb-run -a; fi)

test: build-debug
	$(XVFB) ctest --preset debug -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build-release
	@$(XVFB) scripts/run-benchmarks build/release

demo: build-release
	@scripts/demo build/release demo

# Kill harness, not part of test: bot play on one data folder, SIGKILLed KILLS times, then
# KILLS kills spread over the reward flows (JOBS rounds at once).
KILLS ?= 1000
soak: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug --target glintpop-headless -j $(JOBS)
	scripts/soak --kills $(KILLS) --build build/debug
	scripts/soak --flows --kills $(KILLS) -j $(JOBS) --build build/debug

# Every libFuzzer target, each run FUZZ_SECONDS (CI runs them briefly so they cannot rot).
FUZZ_SECONDS ?= 20
fuzz:
	@GLINTPOP_FUZZ=1 scripts/install-deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target fuzzers -j $(JOBS)
	@scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

# The game under $(PREFIX)/games with its desktop entry, icons, metainfo and man page.
install: build-release
	DESTDIR=$(DESTDIR) cmake --install build/release --prefix $(PREFIX)

# A .deb of the same files under /usr (build/release/glintpop_<version>_<arch>.deb).
package: build-release
	@cd build/release && cpack -G DEB >/dev/null && ls $$PWD/glintpop_*.deb

clean:
	rm -rf build

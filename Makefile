# Two entry points for a new machine: `make play` and `make test`.
# Both install the Debian packages they need first (scripts/deps play or test).
JOBS    ?= $(shell nproc)
RELEASE := build/release
ASAN    := build/asan
PLAY    := build/play
PLAYCHK := build/play-check

.PHONY: play test deps deps-play build asan play-check bench deb clean

deps:
	@scripts/deps test

deps-play:
	@scripts/deps play

# The player's build: warnings stay warnings, so a newer compiler cannot stop it.
play: deps-play
	cmake -S . -B $(PLAY) -DCMAKE_BUILD_TYPE=Release -DSKIDLINE_TESTS=OFF -DSKIDLINE_WERROR=OFF
	cmake --build $(PLAY) -j $(JOBS) --target skidline
	$(PLAY)/skidline $(ARGS)

# The play configuration as CI builds it: the same Release build, held to -Werror.
play-check: deps
	cmake -S . -B $(PLAYCHK) -DCMAKE_BUILD_TYPE=Release -DSKIDLINE_TESTS=OFF -DSKIDLINE_WERROR=ON
	cmake --build $(PLAYCHK) -j $(JOBS) --target skidline
	$(PLAYCHK)/skidline --version

build: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RELEASE) -j $(JOBS)

# The unit tests a second time under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DSKIDLINE_SANITIZE=ON -DSKIDLINE_BENCH=OFF
	cmake --build $(ASAN) -j $(JOBS) --target skidline_tests

test: build asan play-check
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L unit

# The window face's benchmark needs a display; it gets a virtual one where there is none.
bench: build
	@for b in $(RELEASE)/bench_*; do echo "== $$b"; \
	  case $$b in *bench_gfx*) if [ -z "$$DISPLAY" ]; then xvfb-run -a -s "-screen 0 1920x1080x24" $$b; else $$b; fi;; \
	  *) $$b;; esac; done

# The Debian package, built from the committed tree (git archive) as a packager would:
# skidline_VERSION_ARCH.deb lands here, and lintian looks it over.
deb: deps
	scripts/make-deb

clean:
	rm -rf build

# SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README: `make play` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The sanitized suite stops at the first fault, with its stack.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
                UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps test-deps configure build play test licences asan bench fuzz clean web web-serve web-test web-bench deb check-package

all: build

# Playing needs only the game's build; the tests, the checks and the benchmarks more.
deps:
	@sh scripts/deps

test-deps:
	@sh scripts/deps tests

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/tolvio2

# The suite twice: as built, and built with ASan and UBSan (the flow tests then run the
# sanitized program too).
test: test-deps build licences
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory check-package
	@$(MAKE) --no-print-directory asan
	@$(MAKE) --no-print-directory web-test

# The Debian package, built by debhelper from debian/ in a clean copy of the tree, into
# build-deb/; check-package also validates it and plays the game it installs.
DEB_OUT ?= build-deb
deb: test-deps
	@sh scripts/check-package $(DEB_OUT)

check-package: test-deps
	@sh scripts/check-package $(DEB_OUT) check

# Every file says under which licence it is (REUSE).
licences: test-deps
	@reuse lint --quiet || reuse lint

asan: test-deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
	  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DTOLVIO2_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# libFuzzer targets with clang, each run FUZZ_SECONDS (fuzz/run says more).
fuzz: test-deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVIO2_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzz_all -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run $(FUZZ_BUILD)

bench: test-deps build
	@sh bench/run
	@$(MAKE) --no-print-directory web-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(DEB_OUT)

# The browser build: build-web/site/ is the whole site, for any static host. The same
# CMake project as the native build, configured with emcmake. zlib and libarchive for
# WebAssembly are built from Debian's sources once a machine, into the user's cache
# (scripts/web-libraries); the game's data comes from the native build's tools.
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
WEB_ENV = NODE_PATH=/usr/share/nodejs

web: build
	@sh scripts/deps web
	@# A build folder configured from another source (an older layout, a moved checkout) starts afresh.
	@grep -qsx 'CMAKE_HOME_DIRECTORY:INTERNAL=$(CURDIR)' $(WEB_BUILD)/cmake/CMakeCache.txt || rm -rf $(WEB_BUILD)/cmake
	@libraries=$$(sh scripts/web-libraries) && \
	  $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD)/cmake -DCMAKE_BUILD_TYPE=Release \
	  -DTOLVIO2_WEB_LIBRARIES=$$libraries -DTOLVIO2_DATA_DIR=$(abspath $(BUILD))/data \
	  -DTOLVIO2_ICON_DIR=$(abspath $(BUILD))/web-icons \
	  -DTOLVIO2_SITE_DIR=$(abspath $(WEB_BUILD))/site >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD)/cmake -j $(JOBS)

# Served as a static host serves it: the precompressed files with their Content-Encoding.
web-serve: web
	@node scripts/serve-site.js $(WEB_BUILD)/site $(WEB_PORT)

# The npm packages of a lock file (FOLDER/package-lock.json) into $(WEB_BUILD)/DIR, again
# only when the lock changed: $(call npm_packages,FOLDER,DIR).
define npm_packages
	@mkdir -p $(WEB_BUILD)/$(2)
	@cp $(1)/package.json $(1)/package-lock.json $(WEB_BUILD)/$(2)/
	@cd $(WEB_BUILD)/$(2) && cmp -s package-lock.json node_modules/.installed-lock.json || \
	  { npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null && \
	    cp package-lock.json node_modules/.installed-lock.json; }
endef

# The site in Debian's chromium and firefox-esr, driven by puppeteer-core (tests/web). The
# files mostly wait on the game's real clock: at least four run at once, even on two cores.
# The native program they compare with writes UTF-8 whatever the machine's locale.
WEB_TEST_FILES_AT_ONCE ?= $(shell n=$(JOBS); [ $$n -gt 4 ] && echo $$n || echo 4)
web-test: web
	$(call npm_packages,tests/web,node)
	@LC_ALL=C.UTF-8 NODE_PATH=$(abspath $(WEB_BUILD))/node/node_modules TOLVIO2_SITE=$(abspath $(WEB_BUILD))/site \
	  TOLVIO2_NATIVE=$(abspath $(BUILD)) node --test --test-concurrency=$(WEB_TEST_FILES_AT_ONCE) tests/web/

# The browser build's figures (bench/web_site.js; Lighthouse pinned in bench/web), into
# bench/RESULTS.md by hand.
web-bench: web
	$(call npm_packages,bench/web,bench-node)
	@LC_ALL=C.UTF-8 NODE_PATH=$(abspath $(WEB_BUILD))/bench-node/node_modules TOLVIO2_SITE=$(abspath $(WEB_BUILD))/site \
	  TOLVIO2_NATIVE=$(abspath $(BUILD)) node bench/web_site.js

# Two commands for a newcomer: `make run` and `make test`. Both install what is missing first,
# and build only what changed since the last time.
JOBS ?= $(shell nproc)
# The program as players get it: the release build, no test hooks, the real web site.
APP_BUILD := build/app
APP_DIST := webclient/dist
# The test build: the test hooks compiled in. Each test run hands its programs and pages the
# port of its own fake realm when it starts them, so nothing here depends on a port.
TEST_BUILD := build/test
TEST_DIST := webclient/dist-test
# The native tests again, under the address, undefined-behaviour and leak sanitizers.
SANITIZE_BUILD := build/sanitize
PROGRAM := shell/morvendel

# Optional: TEST_PORT=<n> fixes the browser scenes' ports (n, n+11, n+12) instead of free ones.
ifdef TEST_PORT
export MORVENDEL_TEST_SITE_ORIGIN ?= http://127.0.0.1:$(TEST_PORT)
export MORVENDEL_MODERN_TEST_PORT ?= $(shell echo $$(($(TEST_PORT) + 11)))
export MORVENDEL_SESSION_TEST_PORT ?= $(shell echo $$(($(TEST_PORT) + 12)))
endif

# What a build of the web client reads. A build runs only when one of these is newer than it.
WEB_INPUTS := $(shell find webclient/src webclient/public webclient/tools webclient/types -type f 2>/dev/null) \
  webclient/index.html webclient/vite.config.ts webclient/tsconfig.json webclient/package.json \
  webclient/package-lock.json context/deployment.json

.PHONY: run test demo bench deps app test-build sanitize-build web-app web-test player-check clean

run: app
	./$(APP_BUILD)/$(PROGRAM)

test: test-build app sanitize-build
	./scripts/test-all.sh $(TEST_BUILD) $(APP_BUILD) $(SANITIZE_BUILD)

# The test build against the fake realm on this machine, playing a short scene:
# make demo [SCENE=<a file of e2e/realm/scenes/, without .ts>]
demo: test-build
	./scripts/demo.sh $(TEST_BUILD)/$(PROGRAM) $(SCENE)

bench: test-build
	./scripts/bench.sh $(TEST_BUILD)

deps:
	@./scripts/install-deps.sh

web-app: $(APP_DIST)/index.html
web-test: $(TEST_DIST)/index.html

# A failed build leaves no index.html behind, so the next make tries again.
$(APP_DIST)/index.html: $(WEB_INPUTS) | deps
	cd webclient && MORVENDEL_OUT_DIR=dist MORVENDEL_RELEASE=1 npm run --silent build

$(TEST_DIST)/index.html: $(WEB_INPUTS) | deps
	cd webclient && MORVENDEL_OUT_DIR=dist-test npm run --silent build -- --mode test

# Configured once the web client is built (the embedded file table needs its folder); after that
# the build tool follows the CMake files and the web client's files itself.
$(APP_BUILD)/CMakeCache.txt: Makefile | $(APP_DIST)/index.html
	cmake -S . -B $(APP_BUILD) -DCMAKE_BUILD_TYPE=Release -DMORVENDEL_RELEASE=ON -DMORVENDEL_TEST_HOOKS=OFF \
	  -DMORVENDEL_WEB_DIST=$(CURDIR)/$(APP_DIST) >/dev/null

$(TEST_BUILD)/CMakeCache.txt: Makefile | $(TEST_DIST)/index.html
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVENDEL_RELEASE=OFF -DMORVENDEL_TEST_HOOKS=ON \
	  -DMORVENDEL_WEB_DIST=$(CURDIR)/$(TEST_DIST) >/dev/null

app: $(APP_BUILD)/CMakeCache.txt web-app
	cmake --build $(APP_BUILD) -j$(JOBS) --target morvendel

test-build: $(TEST_BUILD)/CMakeCache.txt web-test
	cmake --build $(TEST_BUILD) -j$(JOBS)

$(SANITIZE_BUILD)/CMakeCache.txt: Makefile | $(TEST_DIST)/index.html
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMORVENDEL_RELEASE=OFF -DMORVENDEL_TEST_HOOKS=ON \
	  -DMORVENDEL_SANITIZE=ON -DMORVENDEL_WEB_DIST=$(CURDIR)/$(TEST_DIST) >/dev/null

sanitize-build: $(SANITIZE_BUILD)/CMakeCache.txt web-test
	./scripts/with-sanitizers.sh cmake --build $(SANITIZE_BUILD) -j$(JOBS)

clean:
	rm -rf build webclient/dist webclient/dist-test webclient/dist-web-test

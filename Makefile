# Two commands for a newcomer: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
# The program as players get it: the real web site.
APP_BUILD := build/app
APP_DIST := webclient/dist
# The test build: the web site is the fake realm's relay on loopback. The tests' fixed ports lie
# below the kernel's range for outgoing connections (32768 and up), so no connection holds them.
TEST_BUILD := build/test
TEST_DIST := webclient/dist-test
# The native tests again, under the address, undefined-behaviour and leak sanitizers.
SANITIZE_BUILD := build/sanitize
# TEST_PORT moves every port of a test run (site, and the browser scenes' own realms) so that
# two checkouts can test side by side.
TEST_PORT ?= 28380
TEST_SITE_ORIGIN := http://127.0.0.1:$(TEST_PORT)
export MORVENDEL_TEST_SITE_ORIGIN := $(TEST_SITE_ORIGIN)
export MORVENDEL_MODERN_TEST_PORT ?= $(shell echo $$(($(TEST_PORT) + 11)))
export MORVENDEL_SESSION_TEST_PORT ?= $(shell echo $$(($(TEST_PORT) + 12)))

.PHONY: run test bench deps app test-build sanitize-build web-app web-test clean

run: app
	./$(APP_BUILD)/shell/morvendel

test: test-build sanitize-build
	./scripts/test-all.sh $(TEST_BUILD) $(SANITIZE_BUILD)

bench: test-build
	./scripts/bench.sh $(TEST_BUILD)

deps:
	@./scripts/install-deps.sh

web-app: deps
	cd webclient && MORVENDEL_OUT_DIR=dist npm run --silent build

web-test: deps
	cd webclient && MORVENDEL_OUT_DIR=dist-test MORVENDEL_SITE_ORIGIN=$(TEST_SITE_ORIGIN) npm run --silent build -- --mode test

app: web-app
	cmake -S . -B $(APP_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVENDEL_WEB_DIST=$(CURDIR)/$(APP_DIST) >/dev/null
	cmake --build $(APP_BUILD) -j$(JOBS) --target morvendel

test-build: web-test
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVENDEL_WEB_DIST=$(CURDIR)/$(TEST_DIST) \
	  -DMORVENDEL_SITE_ORIGIN=$(TEST_SITE_ORIGIN) >/dev/null
	cmake --build $(TEST_BUILD) -j$(JOBS)

sanitize-build: web-test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVENDEL_SANITIZE=ON \
	  -DMORVENDEL_WEB_DIST=$(CURDIR)/$(TEST_DIST) -DMORVENDEL_SITE_ORIGIN=$(TEST_SITE_ORIGIN) >/dev/null
	./scripts/with-sanitizers.sh cmake --build $(SANITIZE_BUILD) -j$(JOBS)

clean:
	rm -rf build webclient/dist webclient/dist-test

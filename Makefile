# Kuvro: a viewer and converter for PlayStation TIM images.
#   make run    install what is missing, build, open the viewer on the samples
#   make test   install what is missing, build, run every test
#   make bench  build in Release and run the benchmarks
#   make package  build the Debian package
#   make windows  cross-build the Windows programs in build-win (MinGW-w64)
#                 and pack dist/kuvro-VERSION-win64.zip
#   make web      build the web page in build-web/site (Emscripten) and pack
#                 dist/kuvro-VERSION-web.zip
#   make run-web  build it and serve it on http://localhost:8000/

BUILD      ?= build
SAN_BUILD  ?= build-san
BENCH_BUILD ?= build-bench
WIN_BUILD  ?= build-win
WEB_BUILD  ?= build-web
JOBS       ?= $(shell nproc)

.PHONY: all deps build test run bench package windows web run-web clean

all: build

deps:
	@sh scripts/deps.sh

# The trees make test builds fail on a compiler warning (KUVRO_WERROR); the
# Release trees of make bench and make package, built for use, do not.
build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVRO_VIEWER=ON -DKUVRO_TESTS=ON \
	  -DKUVRO_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@sh scripts/test.sh $(BUILD) $(SAN_BUILD) $(WIN_BUILD)

run: build
	@sh scripts/run.sh $(BUILD)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUVRO_BENCH=ON -DKUVRO_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@sh scripts/bench.sh $(BENCH_BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(BENCH_BUILD) $(BENCH_BUILD)-win $(WIN_BUILD) $(WEB_BUILD) build-package

package: deps
	@sh scripts/package.sh

windows: deps
	@sh scripts/windows.sh --zip $(WIN_BUILD)

web: deps
	@JOBS=$(JOBS) sh scripts/web.sh $(WEB_BUILD)

run-web: web
	@echo "Kuvro for the web: http://localhost:8000/ (Ctrl+C stops it)"
	@python3 -m http.server 8000 --bind 127.0.0.1 --directory $(WEB_BUILD)/site

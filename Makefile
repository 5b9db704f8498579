# Entry points: `make play` builds and starts the game, `make test` builds and runs every test.
PACKAGES := cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libpng-dev libx11-dev fonts-dejavu-core \
            python3 python3-pil xvfb xauth xdotool imagemagick clang clang-format
BUILD    := build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
CMAKE_FLAGS ?= -DVORLAN_WERROR=ON

.PHONY: play test deps build run-dir asan tsan

play: build run-dir
	cd run && ../$(BUILD)/vorlan

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run-dir:
	mkdir -p run
	cp assets/*.bmp assets/*.txt run/ 2>/dev/null || true
	cp -r $(BUILD)/assets/2x $(BUILD)/assets/3x run/ 2>/dev/null || true

# Sanitizer builds live in their own folders so that they never mix with the normal build.
asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DVORLAN_WERROR=ON -DVORLAN_ASAN=ON"

tsan:
	$(MAKE) test BUILD=build-tsan CMAKE_FLAGS="-DVORLAN_WERROR=ON -DVORLAN_TSAN=ON"

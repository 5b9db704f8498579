# Entry points: `make play` builds and starts the game, `make test` builds and runs every test,
# `make package` builds the Debian package vorlan_<version>_<arch>.deb of the game alone.
PACKAGES := cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libpng-dev libx11-dev fonts-dejavu-core \
            python3 python3-pil xvfb xauth xdotool imagemagick clang clang-format \
            desktop-file-utils appstream dpkg-dev file xfonts-base x11-utils lintian libdds-dev \
            libboost-dev libssl-dev nlohmann-json3-dev libhiredis-dev redis-server openssl
BUILD    := build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
CMAKE_FLAGS ?= -DVORLAN_WERROR=ON

PACKAGE_BUILD := build-package

.PHONY: play test deps build run-dir asan tsan package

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

# The package installs below /usr, the program in /usr/games, and holds the game alone, no
# test, tool or benchmark, built as every other build is (hardened) and stripped by CPack.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
	      -DVORLAN_TESTS=OFF -DVORLAN_TOOLS=OFF -DVORLAN_DEBIAN=ON $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	cp $(PACKAGE_BUILD)/vorlan_*.deb .

# The README's commands. Each one sets up what is missing first.
BUILD_DIR ?= build
PREFIX ?= /usr/local
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all setup configure build run test bench install uninstall package clean

all: build

setup:
	@./scripts/install-deps

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	@$(BUILD_DIR)/bin/quorvel

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

bench: build
	@./bench/run

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Removes exactly what the last install put in place.
uninstall:
	@xargs -d '\n' rm -f < $(BUILD_DIR)/install_manifest.txt

package: build
	@cd $(BUILD_DIR) && cpack -G DEB

clean:
	@rm -rf $(BUILD_DIR)

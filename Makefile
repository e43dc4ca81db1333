# A thin layer over the CMake presets. Every target installs what it needs first.
JOBS ?= $(shell nproc)

.PHONY: deps run test sanitize windows lint

deps:
	@scripts/install-deps.sh linux

build/release/build.ninja: | deps
	cmake --preset release

run: build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	build/release/bin/qvdox info

test: build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	ctest --preset release -j $(JOBS)

sanitize: deps
	cmake --preset sanitize
	cmake --build build/sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

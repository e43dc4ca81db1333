# A thin layer over the CMake presets. Every target installs what it needs first, so each works
# on a fresh Debian 12 machine:
#   make run        build, then show the filter at work on examples/sample.docx
#   make test       build and run the tests
#   make corpus     the shared corpus through every check, another word processor's too
#   make sanitize   the tests and the corpus under AddressSanitizer and UndefinedBehaviorSanitizer,
#                   then the corpus with its numbers pushed to their limits
#   make windows    cross-build the 32-bit DLL and run the tests and the DLL under Wine
#   make threads    the tests of calls on many threads at once, under ThreadSanitizer
#   make bench      Google Benchmark of import and export on documents it generates
#   make fuzz       the libFuzzer targets, FUZZ_SECONDS each (60), from real documents
#   make lint       clang-format and clang-tidy
#   make format     rewrite the sources in the project's layout
#   make install-check   install into a scratch prefix and build qvdox against it
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
DEPS = scripts/install-deps.sh

.PHONY: run test sanitize windows lint format install-check release corpus fuzz threads bench

release:
	@$(DEPS) linux
	cmake --preset release
	cmake --build build/release -j $(JOBS)

# Converts the sample there and back; the result lands beside the build.
run: release
	build/release/bin/qvdox info
	build/release/bin/qvdox convert examples/sample.docx build/release/sample-converted.docx
	@echo "converted: examples/sample.docx -> build/release/sample-converted.docx"

# The shared corpus of real documents, when it stands beside the checkout.
corpus: release
	@$(DEPS) office
	JOBS=$(JOBS) scripts/corpus-check.sh --office build/release/bin/qvdox

test: release
	ctest --preset release -j $(JOBS)

sanitize:
	@$(DEPS) linux
	cmake --preset sanitize
	cmake --build build/sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	JOBS=$(JOBS) scripts/corpus-check.sh build/sanitize/bin/qvdox
	scripts/extreme-values.py --jobs $(JOBS) build/sanitize/bin/qvdox

bench:
	@$(DEPS) bench
	cmake --preset bench
	cmake --build build/bench -j $(JOBS) --target qv_dox_bench
	build/bench/bin/qv_dox_bench

threads:
	@$(DEPS) linux
	cmake --preset tsan
	cmake --build build/tsan -j $(JOBS) --target qv_dox_tests
	build/tsan/bin/qv_dox_tests --gtest_filter='*Thread*:Concurrent*'

# The seeds for the export target are the blocks that the release build's qvdox makes.
fuzz: release
	@$(DEPS) fuzz
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS)
	scripts/fuzz.sh build/fuzz/bin build/release/bin/qvdox $(FUZZ_SECONDS)

# The Windows tests also convert the corpus through the DLL in one process; the results are then
# held against the Linux build's.
windows: release
	@$(DEPS) windows
	cmake --preset win32
	cmake --build build/win32 -j $(JOBS)
	scripts/check-exports.sh build/win32/bin/qv_dox.dll
	rm -rf build/win32/corpus-results
	QV_DOX_CORPUS_OUT=$(CURDIR)/build/win32/corpus-results scripts/run-windows-tests.sh build/win32/bin
	scripts/check-windows-corpus.sh build/win32/corpus-results build/release/bin/qvdox

lint: release
	@$(DEPS) lint
	scripts/lint.sh build/release

format:
	@$(DEPS) lint
	scripts/lint.sh --fix

install-check: release
	scripts/check-install.sh build/release

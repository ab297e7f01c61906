# Two entry points: `make run` simulates the bundled example project,
# `make test` builds the checked configuration and runs every test.
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/small_watershed
RUNDIR ?= build/run

.PHONY: run test release checked threads release-test bench clean

release:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DWS_BUILD_TESTS=OFF
	cmake --build build/release -j $(JOBS)

checked:
	cmake -S . -B build/checked -DCMAKE_BUILD_TYPE=Debug -DWS_CHECKED=ON
	cmake --build build/checked -j $(JOBS)

run: release
	@rm -rf $(RUNDIR) && mkdir -p $(RUNDIR)
	@if [ -d $(EXAMPLE) ]; then cp -r $(EXAMPLE)/. $(RUNDIR)/; fi
	cd $(RUNDIR) && $(CURDIR)/build/release/watershed_model; status=$$?; \
	  echo "reports are in $(RUNDIR)/"; exit $$status

# The report writer's tests again under the thread sanitizer (without
# address-space randomisation, which some kernels give more room than the
# sanitizer's memory layout allows).
NORAND := $(shell setarch $$(uname -m) -R true >/dev/null 2>&1 && echo "setarch $$(uname -m) -R")
threads:
	cmake -S . -B build/threads -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWS_THREAD_CHECK=ON
	cmake --build build/threads -j $(JOBS) --target test_common
	cd build/threads && TSAN_OPTIONS=halt_on_error=1 $(NORAND) ./test_common --gtest_brief=1 \
	  --gtest_filter='ReportFile*:ReportWriter*'

test: checked threads
	cd build/checked && ctest --output-on-failure -j $(JOBS)

# Every test again on the release configuration (-O2, as users run the
# program), with the compiler's warnings as errors: a fault that only
# shows with optimisation fails here.
release-test:
	cmake -S . -B build/release-test -DCMAKE_BUILD_TYPE=Release -DWS_WARNINGS_AS_ERRORS=ON
	cmake --build build/release-test -j $(JOBS)
	cd build/release-test && ctest --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DWS_BUILD_TESTS=OFF -DWS_BUILD_BENCH=ON
	cmake --build build/bench -j $(JOBS)

clean:
	rm -rf build

# Two entry points: `make run` simulates the bundled example project,
# `make test` builds the checked configuration and runs every test.
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/small_watershed
RUNDIR ?= build/run

.PHONY: run test release checked bench clean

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

test: checked
	cd build/checked && ctest --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DWS_BUILD_TESTS=OFF -DWS_BUILD_BENCH=ON
	cmake --build build/bench -j $(JOBS)

clean:
	rm -rf build

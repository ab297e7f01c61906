// Prints the bytes of the model state for the project in the current
// directory: the counting pass reads the project's files and every array
// is allocated from its counts, as a run's start-up does; the figure is
// the arrays' elements (array_bytes) and the record itself.  run_bench.sh
// compares each run's peak resident memory with it.
#include <cstdio>
#include <exception>
#include <memory>

#include "input/input.h"
#include "state/allocate.h"
#include "state/model.h"

int main() {
  try {
    auto m = std::make_unique<ws::Model>();
    ws::getallo(*m);
    ws::allocate_parms(*m);
    std::printf("%zu\n", ws::array_bytes(*m) + sizeof(ws::Model));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "state_bytes: %s\n", e.what());
    return 1;
  }
  return 0;
}

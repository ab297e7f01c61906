// The report side of a run, held by the run's files (IoState::output).
#include "output/output_context.h"

#include "output/output.h"
#include "state/model.h"

namespace ws {
namespace {

void drop(OutputContext* c) { delete c; }

}  // namespace

OutputContext& create_output_context(Model& m) {
  auto& owned = m.io.output;
  if (!owned) owned = IoState::OutputOwner(new OutputContext(), &drop);
  return *owned;
}

void open_output(Model& m) { create_output_context(m); }

}  // namespace ws

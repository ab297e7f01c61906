// HRU readers built in the soil worktree; empty here so that the subbasin reader links.
#include "input/subbasin_readers.h"

namespace ws {

void readchm(Model&) {}
void readmgt(Model&) {}
void readsol(Model&) {}
void readops(Model&) {}
void readsdr(Model&) {}

}  // namespace ws

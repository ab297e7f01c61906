// What the readers of an HRU's files share: closing the file on every way
// out, and the checks that keep what a file names inside the databases and
// inside the tables the record was allocated with.
#pragma once

#include <string>

#include "common/text_input.h"
#include "state/types.h"

namespace ws {

struct Model;

// Closes an input file when its reader returns or ends the run.
class CloseOnExit {
 public:
  explicit CloseOnExit(TextReader& in) : in_(in) {}
  ~CloseOnExit() { in_.close(); }
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;

 private:
  TextReader& in_;
};

// Ends the run with a problem of the line just read from `in`.
[[noreturn]] void reject(const TextReader& in, const std::string& value, const std::string& problem);

// Ends the run when position `pos` of a table lies beyond the `capacity`
// the record was allocated with; `what` names the table's entries.
void require_room(const TextReader& in, long pos, long capacity, const char* what);

// Ends the run unless the HRU count just read from a subbasin file is at
// least 1 and at most the `lines` HRU lines the file holds: a subbasin
// without HRUs has no land to simulate and no area to weigh by.
void check_hru_count(const TextReader& sub, long hrus, long lines);

// Ends the run unless the HRU's fraction of its subbasin's area just read
// from `in` lies between 0 and 1.
void require_hru_fraction(const TextReader& in, real fraction);

// The databases a schedule refers to by entry number.
enum class Database { Plant, Fertiliser, Tillage, Pesticide, Urban };

// Ends the run unless `number` is an entry that the database holds: within
// its count and its name table, with a name.
void require_entry(const Model& m, const TextReader& in, Database db, int number);

// The position of pesticide `number` in the watershed's list of simulated
// pesticides, registering it at the next free position the first time it
// is met.  The number must be an entry of the pesticide database.
int register_pesticide(Model& m, const TextReader& in, int number);

}  // namespace ws

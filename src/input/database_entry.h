// Entry numbers of database records.  Each record of a database goes to
// the table entry of its own number, so the number must name an entry
// that the tables have.
#pragma once

#include <algorithm>

#include "common/text_input.h"

namespace ws {

// The entries a database can fill: its number runs from 1 to the length
// of its name table and to the largest number the counting pass found
// in the same file, which sized the other tables.
struct EntryLimits {
  const char* what;        // "plant number"
  const char* table;       // "plant table"
  long table_length;       // entries of the name table
  const char* count_name;  // "mcrdb"
  long counted;            // entries the counting pass allocated
};

// Ends the run with a message naming the file, the line and the number
// when the number lies outside the entries of the database.
void check_entry(const TextReader& in, long line, int number, const EntryLimits& limits);

// The allocated length of a table, which is never more than what the
// counting pass found.
template <class A>
long counted_entries(long count, const A& table) {
  return std::min(count, table.extent(1));
}

}  // namespace ws

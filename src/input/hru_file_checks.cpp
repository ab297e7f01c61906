/*
 * Turns a number just read from a subbasin's or HRU's file into an accepted value or an InputError
 * carrying the reader's name and current line. Each check therefore has to run before the reader
 * moves on. register_pesticide combines two of them: the database check first, then the room
 * check, and only then does it change the model.
 */
#include "input/hru_file_checks.h"

#include <algorithm>

#include "common/input_error.h"
#include "input/value_checks.h"
#include "state/model.h"

namespace ws {

void reject(const TextReader& in, const std::string& value, const std::string& problem) {
  throw InputError(in.name(), in.line_number(), value, problem);
}

void require_room(const TextReader& in, long pos, long capacity, const char* what) {
  if (pos <= capacity) return;
  reject(in, std::to_string(pos),
         std::string(what) + " beyond the " + std::to_string(capacity) +
             " that the counting pass found room for");
}

namespace {

struct Entries {
  const char* name;
  long count;
  bool (*named)(const Model&, int);
};

// The size test comes first because names(k) may be evaluated only within the table. The lower
// bound is left to require_entry, which tests number >= 1 before calling.
template <class Table>
bool has_name(const Table& names, int k) {
  return k <= static_cast<long>(names.size()) && !names(k).blank();
}

Entries entries_of(const Model& m, Database db) {
  switch (db) {
    case Database::Plant:
      return {"plant", m.mcrdb, [](const Model& x, int k) { return has_name(x.cpnm, k); }};
    case Database::Fertiliser:
      return {"fertiliser", m.mfdb, [](const Model& x, int k) { return has_name(x.fertnm, k); }};
    case Database::Tillage:
      return {"tillage", m.mtil, [](const Model& x, int k) { return has_name(x.tillnm, k); }};
    case Database::Pesticide:
      return {"pesticide", m.mpdb, [](const Model& x, int k) { return has_name(x.pname, k); }};
    case Database::Urban:
      break;
  }
  return {"urban land-type", m.mudb, [](const Model& x, int k) { return has_name(x.urbname, k); }};
}

}  // namespace

void check_hru_count(const TextReader& sub, long hrus, long lines) {
  if (hrus < 1) reject(sub, std::to_string(hrus), "a subbasin needs at least one HRU");
  // With 5 HRUs and 3 lines the run ends; a negative line count is reported as 0.
  if (hrus > lines)
    reject(sub, std::to_string(hrus),
           "the subbasin file holds " + std::to_string(std::max(lines, 0L)) + " HRU lines (from line 62), fewer than the number of HRUs");
}

void require_hru_fraction(const TextReader& in, real fraction) {
  // A NaN fails both comparisons, so it is refused too.
  require_value(in, fraction >= 0 && fraction <= 1, fraction,
                "the HRU's fraction of the subbasin area must lie between 0 and 1");
}

void require_entry(const Model& m, const TextReader& in, Database db, int number) {
  const Entries e = entries_of(m, db);
  if (number >= 1 && number <= e.count && e.named(m, number)) return;
  reject(in, std::to_string(number),
         std::string(e.name) + " number that the " + e.name + " database does not hold");
}

int register_pesticide(Model& m, const TextReader& in, int number) {
  require_entry(m, in, Database::Pesticide, number);
  // npmx is the next free position, not the count: at 3, positions 1 and 2 are searched, a new
  // pesticide takes 3 and npmx becomes 4.
  for (int k = 1; k < m.npmx; ++k)
    if (m.npno(k) == number) return k;
  require_room(in, m.npmx, m.npno.extent(1), "simulated pesticide");
  const int k = m.npmx;
  m.npno(k) = number;
  // The reverse of npno, from database number to list position; both must change together.
  m.nope(number) = k;
  m.npmx += 1;
  return k;
}

}  // namespace ws

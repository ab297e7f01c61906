// Atmospheric deposition of nitrogen: the concentrations of ammonium and
// nitrate in rain and the dry deposition of each subbasin, as annual
// values (mode 0), as a monthly series from a given month on (mode 1) or
// as daily records that the run control reads one a day (mode 2).
#include <string>
#include <vector>

#include "common/input_error.h"
#include "common/items.h"
#include "common/text_input.h"
#include "input/input.h"
#include "state/model.h"

namespace ws {
namespace {

// Months of the monthly series each subbasin's table holds.
constexpr long kSeriesMonths = 600;

void annual_values(Model& m, TextReader& in) {
  for (int s = 1; s <= m.subtot; ++s) {
    // A file that ends before the last subbasin leaves the others at the defaults.
    if (!in.fixed_to_end("(8x,4f10.3)", m.rammo_sub(s), m.rcn_sub(s), m.drydep_nh4(s), m.drydep_no3(s))) return;
  }
}

void monthly_series(Model& m, TextReader& in) {
  in.fixed_opt("(2i6)", m.mo_atmo1, m.iyr_atmo1);
  const long months = 12L * m.nbyr;
  if (months > kSeriesMonths) {
    throw InputError(in.name(), in.line_number() + 1, std::to_string(m.nbyr) + " years",
                     "the monthly deposition series of a run of more than " + std::to_string(kSeriesMonths / 12) +
                         " years does not fit the " + std::to_string(kSeriesMonths) + "-month table");
  }
  const char* row = "(600f10.3)";
  for (int s = 1; s <= m.msub; ++s) {
    in.fixed(row, items(&m.rammo_mo(1, s), months));
    in.fixed(row, items(&m.rcn_mo(1, s), months));
    in.fixed(row, items(&m.drydep_nh4_mo(1, s), months));
    in.fixed(row, items(&m.drydep_no3_mo(1, s), months));
  }
}

// Leaves the file at the record of the run's first day, which the first
// daily read of the run control then takes.  Records are read whole, as
// the daily read takes them, so a record may go on over several lines.
void daily_records(Model& m, TextReader& in) {
  in.free(m.matmo);
  if (m.matmo > m.msub) {
    throw InputError(in.name(), in.line_number(), std::to_string(m.matmo),
                     "daily deposition records for more subbasins than the watershed's " + std::to_string(m.msub));
  }
  std::vector<real> values(m.matmo > 0 ? 4 * static_cast<std::size_t>(m.matmo) : 0);
  for (;;) {
    const long start = in.line_number();
    int year = 0, day = 0;
    if (!in.free_to_end(year, day, items(values.data(), static_cast<long>(values.size())))) return;
    if (year == m.iyr && day == m.id1) {
      in.rewind();
      for (long k = 0; k < start; ++k) in.skip();
      return;
    }
    if (long{year} + day < 1) return;
  }
}

}  // namespace

void readatmodep(Model& m) {
  m.id1 = m.idaf < 1 ? 1 : m.idaf;
  m.rcn_sub.fill(m.rcn_sub_bsn);

  TextReader& in = m.io.atmo_file;
  if (m.atmofile.blank()) {
    m.rammo_sub.fill(0);
    if (m.iatmodep == 1 || m.iatmodep == 2) {
      throw InputError("file.cio", 0, "",
                       "atmospheric deposition mode " + std::to_string(m.iatmodep) +
                           " of the basin file reads a deposition file, and the master control file names none");
    }
    return;
  }

  // The name is used as written in the master control file, on its line 73.
  constexpr long kAtmoFileLine = 73;
  in.open(m.atmofile.str(), "file.cio", kAtmoFileLine);
  if (!in.exists())
    throw InputError("file.cio", kAtmoFileLine, in.name(), "the atmospheric deposition file named here does not exist");
  for (int k = 0; k < 5; ++k) in.skip();
  switch (m.iatmodep) {
    case 0:
      annual_values(m, in);
      in.close();
      break;
    case 1:
      monthly_series(m, in);
      in.close();
      break;
    case 2:
      daily_records(m, in);  // the file stays open for the run
      break;
    default:
      break;
  }
}

}  // namespace ws

// Land-use update: on its scheduled day an update file gives every HRU a
// new fraction of its subbasin's area, and the HRU's areas and the
// quantities that scale with its area follow.
#include <string>
#include <vector>

#include "common/input_error.h"
#include "control/run_control.h"
#include "input/hru_file_checks.h"
#include "input/urban_practices.h"
#include "state/model.h"

namespace ws {
namespace {

// Least fraction of an HRU: an HRU never loses its whole area.
constexpr real kLeastFraction = 1e-7f;

// The HRU's monthly withdrawals and its pond and wetland areas and
// volumes carry its fraction of the subbasin; they follow the new one.
void rescale_area_values(Model& m, int j, real factor) {
  for (int mon = 1; mon <= 12; ++mon) {
    m.wupnd(mon, j) *= factor;
    m.wushal(mon, j) *= factor;
    m.wudeep(mon, j) *= factor;
  }
  m.pnd_psa(j) *= factor;
  m.pnd_esa(j) *= factor;
  m.pnd_pvol(j) *= factor;
  m.pnd_evol(j) *= factor;
  m.pnd_vol(j) *= factor;
  m.wet_nsa(j) *= factor;
  m.wet_mxsa(j) *= factor;
  m.wet_nvol(j) *= factor;
  m.wet_mxvol(j) *= factor;
  m.wet_vol(j) *= factor;
}

}  // namespace

void resetlu(Model& m) {
  // The file is read from its first line even when the previous update
  // named it too.
  TextReader& in = m.io.lup_update;
  m.io.inputs.open(in, m.fname(m.no_lup).str());
  in.skip();  // title

  // Every record is read before any HRU changes, so a short file leaves
  // the land use as it was.  Record j belongs to HRU j whatever number it
  // carries; there is one record for each HRU the subbasin files gave.
  std::vector<real> fraction(static_cast<std::size_t>(m.nhru > 0 ? m.nhru : 0));
  for (int j = 1; j <= m.nhru; ++j) {
    int hru_number = 0;
    real& f = fraction[static_cast<std::size_t>(j - 1)];
    try {
      in.free(hru_number, f);
    } catch (const InputError& e) {
      if (e.line() <= in.line_count()) throw;  // a malformed record
      throw InputError(in.name(), e.line(), "",
                       "the land-use update file ends before the record of HRU " + std::to_string(j));
    }
    require_hru_fraction(in, f);
  }

  for (int j = 1; j <= m.nhru; ++j) {
    const real previous = m.hru_fr(j);
    real f = fraction[static_cast<std::size_t>(j - 1)];
    if (f <= 0) f = kLeastFraction;
    m.hru_fr(j) = f;
    m.hru_km(j) = m.sub_km(m.hru_sub(j)) * f;
    m.hru_ha(j) = 100 * m.hru_km(j);
    m.hru_dafr(j) = m.hru_km(j) / m.da_km;
    rescale_area_values(m, j, previous > 0 ? f / previous : f);
  }
  // The retention-irrigation basins spread their water over the irrigated
  // area as it is now.
  for (int i = 1; i <= m.msub; ++i) sum_irrigated_area(m, i);
}

}  // namespace ws

// Start of an HRU's day: the day's precipitation, copies of the storages
// at the start of the day, and zeros for every value the day's steps set,
// so that a step that does not run today leaves nothing behind.
#include <algorithm>

#include "land/hydrology/hydrology.h"
#include "state/model.h"

namespace ws {
namespace {

void zero(real& v) { v = 0; }
template <class... R>
void zero(real& v, R&... rest) {
  v = 0;
  zero(rest...);
}

}  // namespace

void varinit(Model& m) {
  const integer j = m.ihru;

  m.precipday = m.subp(j);
  m.swprev = m.sol_sw(j);
  m.snoprev = m.sno_hru(j);
  m.shallstp = m.shallst(j);
  m.deepstp = m.deepst(j);

  // Water balance, evaporation, snow, cracks, peak rate and erosion.
  zero(m.qday, m.qdfr, m.qtile, m.latlyr, m.lyrtile, m.inflpcp, m.sepday, m.gwseep, m.revapday, m.sw_excess,
       m.tloss);
  zero(m.pet_day, m.ep_day, m.ep_max, m.es_day, m.canev, m.etday, m.vpd);
  zero(m.snofall, m.snomlt, m.snoev);
  zero(m.crk, m.voltot);
  zero(m.al5, m.peakr, m.usle, m.usle_ei, m.enratio, m.bsprev, m.bssprev, m.sedprev);
  // Plants, management and soil nutrients.
  zero(m.albday, m.bioday, m.sol_rd, m.auton, m.autop, m.cfertn, m.cfertp, m.fertn, m.fertp, m.fixn, m.grazn,
       m.grazp);
  // The day's harvest yield: a harvest of an HRU whose line is not printed
  // must not show in the next printed HRU's line.
  zero(m.yield);
  zero(m.hmntl, m.hmptl, m.rmn2tl, m.rmp1tl, m.rmptl, m.roctl, m.rwntl, m.wdntl, m.uno3d, m.no3pcp, m.soxy);
  // Bacteria.
  zero(m.bactrop, m.bactrolp, m.bactsedp, m.bactsedlp, m.bactlchp, m.bactlchlp);
  // Pond, wetland and pothole.
  zero(m.pndev, m.pndflwi, m.pndflwo, m.pndpcp, m.pndsep, m.pndsedc, m.pndsedin, m.pndsedo, m.pndsanin,
       m.pndsilin, m.pndclain, m.pndsagin, m.pndlagin, m.pndsano, m.pndsilo, m.pndclao, m.pndsago, m.pndlago,
       m.twlpnd, m.lpndloss, m.qpndloss);
  zero(m.wetev, m.wetflwi, m.wetflwo, m.wetsep, m.wetsedo, m.wetsedi, m.wetsedc, m.wetpcp, m.twlwet, m.lwetloss);
  zero(m.potevmm, m.potflwo, m.potpcpmm, m.potsepmm, m.potsedo, m.potsano, m.potsilo, m.potclao, m.potsago,
       m.potlago, m.qstore_rel, m.sedstore_rel);

  // The day's pesticide loads of the HRU for the reports, which the daily
  // sums set in printed years only; the HRU's values lie side by side.
  real* loads = &m.hrupstd(1, 1, j);
  std::fill(loads, loads + m.hrupstd.extent(1) * m.hrupstd.extent(2), real{0});

  m.hhqday.fill(0);
  m.ubnrunoff.fill(0);
  m.ubntss.fill(0);
  m.irmmdt.fill(0);
  m.lat_pst.fill(0);
  m.pstsol.fill(0);

  // Step sediment: only the HRU whose day ran last can hold any (every
  // writer works on the HRU in hand), so clearing its row and this HRU's
  // keeps the whole table clear without sweeping every HRU each time.
  const integer previous = j > 1 ? j - 1 : m.nhru;
  const long steps = m.hhsedy.extent(2);
  for (long k = 1; k <= steps; ++k) {
    m.hhsedy(j, k) = 0;
    if (previous >= 1 && previous <= m.hhsedy.extent(1)) m.hhsedy(previous, k) = 0;
  }

  m.precipdt.fill(0);
  for (integer k = 1; k <= m.nstep; ++k) m.precipdt(k + 1) = m.rainsub(j, k);
}

}  // namespace ws

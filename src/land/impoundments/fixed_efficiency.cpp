// A generic practice on the HRU that removes fixed percentages of the
// day's sediment, nutrient and bacteria loads.
#include <string>

#include "land/hru_chain.h"
#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {
namespace {

// The share of a load a removal percentage leaves; a percentage outside
// 0-100 is brought to the nearer end, with a warning, once.
real kept(Model& m, integer j, real& percent, const char* load) {
  if (percent < 0 || percent > 100) {
    const real clamped = percent < 0 ? 0.0f : 100.0f;
    mgt_warning(m, j,
                std::string("fixed removal of ") + load + " of " + std::to_string(percent) + " % taken as " +
                    std::to_string(static_cast<int>(clamped)) + " %");
    percent = clamped;
  }
  return 1 - percent / 100;
}

}  // namespace

void bmpfixed(Model& m) {
  const integer j = m.ihru;
  const real sed = kept(m, j, m.bmp_sed(j), "sediment");
  const real pp = kept(m, j, m.bmp_pp(j), "particulate P");
  const real sp = kept(m, j, m.bmp_sp(j), "soluble P");
  const real pn = kept(m, j, m.bmp_pn(j), "particulate N");
  const real sn = kept(m, j, m.bmp_sn(j), "soluble N");
  const real bac = kept(m, j, m.bmp_bac(j), "bacteria");

  m.sedyld(j) *= sed;
  m.sedminpa(j) *= pp;
  m.sedminps(j) *= pp;
  m.sedorgp(j) *= pp;
  m.surqsolp(j) *= sp;
  m.minpgw(j) *= sp;
  m.sedorgn(j) *= pn;
  m.surqno3(j) *= sn;
  m.latno3(j) *= sn;
  m.no3gw(j) *= sn;
  m.bactrop *= bac;
  m.bactrolp *= bac;
  m.bactsedp *= bac;
  m.bactsedlp *= bac;
}

}  // namespace ws

// The day's weather of every HRU: measured values first, then generated
// ones, then the subbasin's climate-change offsets and elevation bands.
//
// The generators run for the first HRU of each subbasin; the HRUs after it
// (HRUs of a subbasin are numbered consecutively) receive copies, so all
// HRUs of a subbasin share one day's generated weather.
#include "state/model.h"
#include "weather/weather.h"

namespace ws {

namespace {

// What the subbasin's generating HRU produced, for the HRUs after it.
struct SubbasinDay {
  int isb = 0;
  float tmx = 0, tmn = 0, subp = 0, rhd = 0, ra = 0, rmx = 0, dayl = 0, u10 = 0;
  int npcp = 1;
};

void generate(Model& m, int j, const SolarDay& sun, SubbasinDay& s) {
  const int nstep = m.nstep;
  if (m.pcpsim == 2) pgen(m, j);
  if (m.tmpsim == 2) {
    weatgn(m, j);
    tgen(m, j);
  }
  if (m.slrsim == 2) {
    clgen(m, j, sun);
    slrgen(m, j);
  }
  if (m.rhsim == 2) rhgen(m, j);
  if (m.ipet == 1 && m.wndsim == 2) wndgen(m, j);

  s.isb = m.hru_sub(j);
  s.tmx = m.tmx(j);
  s.tmn = m.tmn(j);
  s.subp = m.subp(j);
  s.rhd = m.rhd(j);
  s.ra = m.hru_ra(j);
  s.rmx = m.hru_rmx(j);
  s.dayl = m.dayl(j);
  s.npcp = m.npcp(j);
  s.u10 = m.u10(j);
  m.io.fradbsb.fill(0.0f);
  for (int k = 1; k <= nstep; ++k) m.io.fradbsb(k) = m.frad(j, k);
  if (m.ievent >= 1) {
    m.rstpbsb.fill(0.0f);
    for (int k = 1; k <= nstep; ++k) m.rstpbsb(k) = m.rainsub(j, k);
  }
}

// Copies of the generated variables; measured ones stay the HRU's own.
void copy(Model& m, int j, const SubbasinDay& s) {
  const int nstep = m.nstep;
  if (m.tmpsim == 2) {
    m.tmx(j) = s.tmx;
    m.tmn(j) = s.tmn;
  }
  if (m.pcpsim == 2) {
    m.subp(j) = s.subp;
    if (m.ievent >= 1)
      for (int k = 1; k <= nstep; ++k) m.rainsub(j, k) = m.rstpbsb(k);
  }
  if (m.rhsim == 2) m.rhd(j) = s.rhd;
  if (m.slrsim == 2) {
    m.hru_ra(j) = s.ra;
    m.hru_rmx(j) = s.rmx;
    m.dayl(j) = s.dayl;
    m.npcp(j) = s.npcp;
    for (int k = 1; k <= nstep; ++k) m.frad(j, k) = m.io.fradbsb(k);
  }
  if (m.ipet == 1 && m.wndsim == 2) m.u10(j) = s.u10;
}

// Monthly climate-change offsets of the subbasin, on measured and
// generated values alike.
void apply_offsets(Model& m, int j) {
  const int isb = m.hru_sub(j);
  const int mon = m.i_mo;
  const float f = 1.0f + m.rfinc(isb, mon) / 100.0f;
  m.subp(j) *= f;
  if (m.subp(j) < 0.0f) m.subp(j) = 0.0f;
  for (int k = 1; k <= m.nstep; ++k) {
    m.rainsub(j, k) *= f;
    if (m.rainsub(j, k) < 0.0f) m.rainsub(j, k) = 0.0f;
  }
  const float dt = m.tmpinc(isb, mon);
  m.tmx(j) += dt;
  m.tmn(j) += dt;
  m.tmpav(j) += dt;
  m.hru_ra(j) += m.radinc(isb, mon);
  if (m.hru_ra(j) <= 0.0f) m.hru_ra(j) = 0.0f;
  m.rhd(j) += m.huminc(isb, mon);
  if (m.rhd(j) <= 0.01f) m.rhd(j) = 0.01f;
  if (m.rhd(j) >= 0.99f) m.rhd(j) = 0.99f;
}

// Temperature and precipitation of the subbasin's elevation bands, from
// the lapse rates and the elevation of the gage or of the generator's
// station; the HRU's values become the area-weighted band means.
void apply_bands(Model& m, int j) {
  const int isb = m.hru_sub(j);
  if (!(m.elevb(1, isb) > 0.0f && m.elevb_fr(1, isb) > 0.0f)) return;
  const float et = m.tmpsim == 1 ? static_cast<float>(m.elevt(m.itgage(isb))) : m.welev(isb);
  const float ep = m.pcpsim == 1 ? static_cast<float>(m.elevp(m.irgage(isb))) : m.welev(isb);
  const float p = m.subp(j);

  float ratio = 0.0f;
  int nb = 0;
  for (int ib = 1; ib <= 10 && m.elevb_fr(ib, isb) >= 0.0f; ++ib) {
    nb = ib;
    const float tdif = (m.elevb(ib, isb) - et) * m.tlaps(isb) / 1000.0f;
    const float pdif = (m.elevb(ib, isb) - ep) * m.plaps(isb) / 1000.0f;
    m.tavband(ib, j) = m.tmpav(j) + tdif;
    m.tmxband(ib, j) = m.tmx(j) + tdif;
    m.tmnband(ib, j) = m.tmn(j) + tdif;
    if (p > 0.01f) {
      m.pcpband(ib, j) = p + pdif;
      if (m.pcpband(ib, j) < 0.0f) m.pcpband(ib, j) = 0.0f;
    }
    ratio += pdif * m.elevb_fr(ib, isb);
  }
  ratio = p >= 0.01f ? ratio / p : 0.0f;

  float tav = 0.0f, tmx = 0.0f, tmn = 0.0f, pcp = 0.0f;
  for (int ib = 1; ib <= nb; ++ib) {
    const float fr = m.elevb_fr(ib, isb);
    tav += m.tavband(ib, j) * fr;
    tmx += m.tmxband(ib, j) * fr;
    tmn += m.tmnband(ib, j) * fr;
    pcp += m.pcpband(ib, j) * fr;
  }
  m.tmpav(j) = tav;
  m.tmx(j) = tmx;
  m.tmn(j) = tmn;
  m.subp(j) = pcp;
  for (int k = 1; k <= m.nstep; ++k) {
    float& r = m.rainsub(j, k);
    if (r > 0.01f) {
      r *= 1.0f + ratio;
      if (r < 0.0f) r = 0.0f;
    }
  }
}

}  // namespace

void clicon(Model& m) {
  // Measured values, each reader filling every HRU.
  if (m.pcpsim == 1) pmeas(m);
  if (m.tmpsim == 1) tmeas(m);
  if (m.slrsim == 1) smeas(m);
  if (m.rhsim == 1) hmeas(m);
  if (m.wndsim == 1 && m.ipet == 1) wmeas(m);
  if (m.ipet == 3) petread(m);

  // Generated values.
  const SolarDay sun = solar_day(m);
  SubbasinDay s;
  for (int j = 1; j <= m.nhru; ++j) {
    m.hru_slabs.prefetch_pass(j + HruSlabs::kPassAhead);
    const int isb = m.hru_sub(j);
    if (isb == s.isb && isb != 0) {
      copy(m, j, s);
    } else {
      generate(m, j, sun, s);
    }
    // The wet/dry state the generator starts tomorrow from follows today's
    // precipitation, also when the radiation reader set it before today's
    // generated precipitation existed.
    m.npcp(j) = m.subp(j) >= 0.1f ? 2 : 1;
    m.tmpav(j) = (m.tmx(j) + m.tmn(j)) * 0.5f;
    // The offsets and bands change HRU j alone; the copies of the HRUs
    // after it come from the generating HRU's values as they were before.
    apply_offsets(m, j);
    apply_bands(m, j);
  }
}

}  // namespace ws

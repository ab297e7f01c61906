// Peak runoff rate, transmission losses in the tributary channels, and
// erosion by the modified universal soil loss equation (MUSLE) with the
// rainfall erosivity and cover factor of the day.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "land/hydrology/hydrology.h"
#include "state/model.h"
#include "weather/random_streams.h"

namespace ws {

void alph(Model& m) {
  const integer j = m.ihru;
  const integer sb = m.hru_sub(j);
  const real mean_fraction = m.amp_r(m.i_mo, sb);
  if (m.ievent == 0 || (m.ievent == 1 && m.idt > 30)) {
    // Daily rain: a triangular draw around the month's mean fraction,
    // bounded above by what a storm of this size can concentrate, and
    // below by 0.02083, about 1/48: a half-hour's share of an even day.
    const real preceff = std::max(0.0f, m.precipday - m.snomlt);
    const real ajp = 1.0f - expo(-125.0f / (preceff + 5.0f));
    if (m.ised_det != 0) {
      m.al5 = mean_fraction;
    } else {
      m.al5 = atri(0.02083f, mean_fraction, ajp, m.rndseed(m.idg(6), j));
    }
  } else if (m.ievent == 1) {
    // Step rain: the wettest run of steps covering half an hour.
    const integer width = 30 / m.idt;
    const real melt_per_step = m.snomlt / static_cast<real>(m.nstep);
    real wettest = 0;
    for (integer start = 1; start + width - 1 <= m.nstep + 1; ++start) {
      real rainsum = 0;
      for (integer e = start; e < start + width; ++e) rainsum += std::max(0.0f, m.precipdt(e) - melt_per_step);
      wettest = std::max(wettest, rainsum);
    }
    m.al5 = m.subp(j) > 0.01f ? std::min(0.99f, wettest / m.subp(j)) : 0.02083f;
  }
}

void pkq(Model& m) {
  const integer j = m.ihru;
  const real altc = 1.0f - expo(2.0f * m.tconc(j) * std::log(1.0f - m.al5));
  m.peakr = altc * m.qday / m.tconc(j) * m.hru_km(j) / 3.6f;
}

void tran(Model& m) {
  const integer j = m.ihru;
  const integer sb = m.hru_sub(j);
  const real ck = m.ch_k(1, sb);
  if (ck <= 0) return;

  const real qinit = m.qday;
  const real peak_in = m.peakr;
  const real area = m.hru_km(j) * 1000.0f;  // m3 per mm of runoff
  const real vo = m.qday * area;
  const real dur = std::min(24.0f, vo / (m.peakr * 3600.0f));
  const real k = 2.6466f * ck * dur / vo;

  // Runoff too small for the channel's loss capacity (a decay factor of 1
  // or more) is lost entirely, as it is just below 1.
  m.qday = 0;
  m.peakr = 0;
  if (k < 1.0f) {
    const real z = -2.22f * std::log(1.0f - k);
    const real bx = 1.0f - std::exp(-0.4905f * z);
    const real zwl = z * m.ch_w(1, sb) * m.ch_l1(j);
    if (bx >= 0 && zwl <= 30.0f) {
      const real bxw = std::exp(-zwl);
      // The loss term tends to a finite value as bx goes to 0, so it is
      // used for every positive bx and the loss stays continuous.
      const real axw = bx > 0 ? (-0.2258f * ck * dur / bx) * (1.0f - bxw) : 0.0f;
      if (vo > -axw / bxw) {
        m.qday = std::max(0.0f, (vo * bxw + axw) / area);
        if (m.qday > 0) m.peakr = std::max(0.0f, bxw * peak_in + (axw - vo * (1.0f - bxw)) / (dur * 3600.0f));
      }
    }
  }
  m.tloss = qinit - m.qday;
  if (m.tloss < 0) {
    m.tloss = 0;
    m.qday = qinit;
  }
}

void eiusle(Model& m) {
  const integer j = m.ihru;
  const integer sb = m.hru_sub(j);
  const real preceff = m.precipday - m.snomlt;
  if (preceff <= 1e-4f) return;
  const real ajp = 1.0f - expo(-125.0f / preceff);
  const real pkrf30 = atri(0.02083f, m.amp_r(m.i_mo, sb), ajp, m.rndseed(m.idg(4), j));
  const real pkrf = -2.0f * std::log(1.0f - pkrf30) * preceff;  // peak 30-minute intensity (mm/h)
  m.usle_ei = (12.1f + 8.9f * (std::log10(pkrf) - 0.4343f)) * preceff * (2.0f * pkrf30 * preceff) / 1000.0f;
  if (m.usle_ei < 1e-4f) m.usle_ei = 0;
  m.usle_eifac(j) = m.usle_ei;
}

void cfactor(Model& m) {
  const integer j = m.ihru;
  const real cover = m.sol_cov(j);
  real c = 0;
  if (m.icfac != 0) {
    // Residue and canopy cover, the canopy the less effective the higher it stands.
    const real rsd_frcov = std::exp(-m.rsd_covco * cover);
    const real lai = m.laiday(j);
    const real grcov_fr = lai / (lai + std::exp(1.748f - 1.748f * lai));
    const real bio_frcov = 1.0f - grcov_fr * std::exp(-0.01f * m.cht(j));
    c = std::max(1e-10f, rsd_frcov * bio_frcov);
  } else if (m.idplt(j) > 0) {
    // -0.2231 is ln 0.8 to four decimals: the factor is 0.8 on bare soil.
    const real cvm = m.cvm(m.idplt(j));
    c = std::exp((-0.2231f - cvm) * std::exp(-0.00115f * cover) + cvm);
  } else {
    c = cover > 1e-4f ? std::exp(-0.2231f * std::exp(-0.00115f * cover)) : 0.8f;
  }
  m.usle_cfac(j) = c;
}

void ysed(Model& m) {
  const integer j = m.ihru;
  m.cklsp(j) = m.usle_mult(j) * m.usle_cfac(j);
  real sed = std::pow(m.surfq(j) * m.peakr * 1000.0f * m.hru_km(j), 0.56f) * m.cklsp(j);
  if (m.isproj == 2) sed *= m.dr_sub(j);
  if (sed < 0) sed = 0;

  // Snow shields the soil.
  const real snow = m.sno_hru(j);
  if (snow <= 0) {
    if (sed < 1e-6f) sed = 0;
  } else if (snow > 100.0f) {
    sed = 0;
  } else {
    sed /= std::exp(3.0f * snow / 25.4f);
  }
  m.sedyld(j) = sed;

  m.sanyld(j) = m.det_san(j) * sed;
  m.silyld(j) = m.det_sil(j) * sed;
  m.clayld(j) = m.det_cla(j) * sed;
  m.sagyld(j) = m.det_sag(j) * sed;
  m.lagyld(j) = m.det_lag(j) * sed;
  m.usle = 1.292f * m.usle_ei * m.cklsp(j) / 11.8f;
}

}  // namespace ws

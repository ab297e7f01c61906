// Sedimentation-filtration systems of a subbasin's urban runoff: a
// sedimentation pond drained by an orifice with an overflow weir, and a sand
// filter that infiltrates by Green and Ampt, drains through its media and an
// underdrain pipe (or into the native soil), and removes particles by the
// single-collector efficiency of the filter grains.  The rain on a pond or
// filter falls on the subbasin's HRUs, which cover its surface too, and
// reaches it with their runoff.
#include <algorithm>
#include <cmath>

#include "land/impoundments/structural_practices.h"
#include "state/model.h"

namespace ws {

namespace {

constexpr double kPi = 3.14159;
constexpr int kGreenAmptMost = 100;

// Sets rows 2 and 3 of every step to zero.
void clear_outflow_rows(Model& m, Array<real, 2>& flw, Array<real, 2>& sed) {
  for (integer ii = 1; ii <= m.nstep; ++ii) {
    flw(2, ii) = flw(3, ii) = 0;
    sed(2, ii) = sed(3, ii) = 0;
  }
}

// A collector efficiency above 0.999 counts as 0.99.
real capped(real e) { return e > 0.999f ? 0.99f : e; }

// Single-collector efficiency of the filter grains for particles of diameter
// dp and grains of diameter dc (cm) at approach velocity u (cm/s) and water
// temperature t (deg C): interception, gravity and Brownian motion.
real collector_efficiency(real dp, real dc, real u, real t, real density) {
  if (!(u > 0.001f)) return 0.99f;
  const real effct = 1.5f * (dp / dc) * (dp / dc);
  const real mu = (0.0006f * t * t - 3e-6f * t * t * t - 0.0469f * t + 1.7517f) * 0.01f;
  const real effg = std::max((density - 1) * 981 * dp * dp / (18 * mu * u), 0.001f);
  const real effbr = 0.905f * std::pow((t + 273) * 1.38e-16f / (u * mu * dp * dc), 0.6667f);
  return capped(capped(effct) + capped(effg) + capped(effbr));
}

}  // namespace

double pipeflow(double d, double h) { return 0.6 * (kPi / 4) * (d / 1000) * (d / 1000) * std::sqrt(19.6 * h / 1000); }

void sed_pond(Model& m, integer kk, Array<real, 2>& flw, Array<real, 2>& sed) {
  const integer sb = m.inum1;
  const real sub_ha = m.sub_fr(sb) * m.da_ha;
  const real sa = m.sp_sa(sb, kk);
  const real pvol = m.sp_pvol(sb, kk);
  const real idt = static_cast<real>(m.idt);
  const real steps = static_cast<real>(m.nstep);
  const real f = sub_ha - sa / 10000;  // area draining to the pond (ha)
  const real to_mm = f > 0 ? 1 / (10 * f) : 0;
  // The seepage recharges every HRU of the subbasin: a depth over all of it.
  const real to_land_mm = sub_ha > 0 ? 1000 / (10000 * sub_ha) : 0;
  const real mxh = sa > 0 ? pvol / sa : 0;
  const real pd = m.sp_pd(sb, kk);
  const real sede = m.sp_sede(sb, kk);
  clear_outflow_rows(m, flw, sed);

  real qpnd = m.sp_qi(sb, kk);
  real spndconc = m.sp_sedi(sb, kk);
  // Suspended sediment in the pond, carried from step to step and from the day before.
  real sedpnde = spndconc * qpnd * 1e-6f;
  for (integer ii = 1; ii <= m.nstep; ++ii) {
    const real qin = 10 * flw(1, ii) * f;
    const real sedin = sed(1, ii);
    const real qpndi = qpnd + qin;
    real hpnd = sa > 0 ? qpndi / sa : 0;
    real qweir = 0, qpipe = 0, weir_sed = 0;

    if (qin < 0.001f && qpndi < 0.001f) {
      // Next to nothing in the pond: it keeps what it has.
      qpnd = qpndi;
      sedpnde += sedin;
      spndconc = 0;
    } else {
      if (hpnd > mxh) {
        qweir = m.sp_bpw(sb, kk) * 3.33f * std::pow(hpnd - mxh, 1.5f) * idt * 60;
        qweir = std::min(qweir, std::max(qpndi - pvol, 0.0f));
      }
      const real qtrns = std::max(qpndi - qweir, 0.0f);

      // Seepage and evaporation take no more than the pond holds.
      real qseep = m.sp_k(sb, kk) * sa / 1000 / 60 * idt;
      real qevap = m.sub_etday(sb) * sa / 1000 / 1440 * idt;
      if (qevap < 1e-6f) qevap = 0;
      qseep = std::min(qseep, qtrns);
      qevap = std::min(qevap, qtrns - qseep);
      qpnd = qtrns - qseep - qevap;
      m.bmp_recharge(sb) += qseep * to_land_mm;

      hpnd = sa > 0 ? qpnd / sa : 0;
      const real phead = hpnd * 1000 - 0.5f * pd;
      if (phead > 0) {
        qpipe = 0.6f * (3.14159f / 4) * (pd / 1000) * (pd / 1000) * std::sqrt(19.6f * phead / 1000) * idt * 60;
      }
      qpipe = std::min(qpipe, qpnd);
      qpnd -= qpipe;

      // Sediment: the weir passes the inflow's concentration (the pond's
      // without inflow); the rest mixes into the water left after the weir.
      const real mass = sedin + sedpnde;
      if (qweir > 0.001f) weir_sed = qin > 0.001f ? qweir * sedin / qin : qweir * spndconc * 1e-6f;
      weir_sed = std::min(weir_sed, mass);
      if (!(qtrns > 0)) weir_sed = mass;  // the weir took all the water
      spndconc = qtrns > 0 ? (mass - weir_sed) / qtrns * 1e6f : 0;
    }

    // Settling over the step's detention time; with no pipe outflow the
    // water stays all step and settles to the equilibrium concentration.
    if (spndconc > sede) {
      if (qpipe > 0) {
        const real ksed = std::min(41.1f * std::pow(hpnd, -0.999f), 134.8f);
        const real td = qpnd / qpipe / steps;
        spndconc = (spndconc - sede) * std::exp(-ksed * td) + sede;
      } else if (qpnd > 0) {
        spndconc = sede;
      }
    }

    flw(1, ii) = qin * to_mm;
    flw(2, ii) = qpipe * to_mm;
    flw(3, ii) = qweir * to_mm;
    sed(2, ii) = qpipe * spndconc * 1e-6f;
    sed(3, ii) = weir_sed;
    if (qpndi >= 0.001f || qin >= 0.001f) sedpnde = spndconc * qpnd * 1e-6f;
  }
  m.sp_qi(sb, kk) = qpnd;
  m.sp_sedi(sb, kk) = qpnd > 0 ? sedpnde / qpnd * 1e6f : spndconc;
}

void sand_filter(Model& m, integer kk, Array<real, 2>& flw, Array<real, 2>& sed) {
  const integer sb = m.inum1;
  const real sub_ha = m.sub_fr(sb) * m.da_ha;
  const real idt = static_cast<real>(m.idt);
  const real dt = idt / 60;
  const real tsa = std::min(0.5f * 10000 * sub_ha, m.ft_sa(sb, kk));
  const real drained_m2 = 10000 * sub_ha - tsa;
  const real f = sub_ha - tsa / 10000;
  const real to_mm = drained_m2 > 0 ? 1000 / drained_m2 : 0;
  // What drains into the native soil recharges every HRU of the subbasin.
  const real to_land_mm = sub_ha > 0 ? 1000 / (10000 * sub_ha) : 0;
  const real ft_h = m.ft_h(sb, kk), ft_dep = m.ft_dep(sb, kk), por = m.ft_por(sb, kk);
  const real ffsa = m.ft_fsa(sb, kk);
  const real ksat = m.ft_k(sb, kk);
  const real mxvol = ft_h / 1000 * tsa;
  const real vfiltr = ft_dep / 1000 * tsa * ffsa * por;
  const real whd = 10 * std::exp(6.5309f - 7.32561f * por + 3.809479f * por * por - 0.049837f * 100 * por +
                                 0.001608f * 10000 * por * por - 7.99f * por);
  const bool underdrain = m.sf_ptp(sb, kk) == 1;
  const real filter_area = tsa * ffsa;
  // Outflow of the media holding x (m3).
  auto drainage = [&](real x) { return vfiltr > 0 ? ksat * x / vfiltr * dt / 1000 * filter_area : 0; };
  auto pipe_capacity = [&](real head_mm) {
    return head_mm > 0 ? static_cast<real>(pipeflow(m.ft_pd(sb, kk), head_mm)) * dt * 3600 : 0;
  };
  clear_outflow_rows(m, flw, sed);

  real qout_prev = m.ft_qout(sb, kk), qpnd_prev = m.ft_qpnd(sb, kk), qsw_prev = m.ft_qsw(sb, kk);
  real fc_prev = m.ft_fc(sb, kk);
  real sedpnd = m.ft_sedpnd(sb, kk);
  for (integer ii = 1; ii <= m.nstep; ++ii) {
    const real qin = 10 * flw(1, ii) * f;
    const real sedin = sed(1, ii);
    real qpnd = qpnd_prev, qsw = qsw_prev, fc = fc_prev;
    real outflow = 0, qloss = 0;

    if (qin < 0.001f && qpnd_prev < 0.001f) {
      // No inflow and no pond: the media drains.  The film of water on top stays.
      qpnd = qpnd_prev + qin;
      if (qsw_prev >= 0.001f) {
        outflow = drainage(qsw_prev);
        if (underdrain) outflow = std::min(outflow, pipe_capacity(qsw_prev / filter_area / por * 1000));
        outflow = std::min(outflow, qsw_prev);
      }
      qsw = qsw_prev - outflow;
    } else {
      qpnd = qin + qpnd_prev;
      real hpnd = tsa > 0 ? qpnd / tsa * 1000 : 0;
      if (hpnd > ft_h) {
        qloss = std::max(qpnd - mxvol, 0.0f);
        qpnd -= qloss;
        hpnd = ft_h;
      }
      const real tst = qsw_prev + qpnd;

      if (qsw_prev < 0.99f * vfiltr) {
        // Unsaturated media: Green and Ampt infiltration from the pond.
        const real p = hpnd + whd;
        real fnew = ksat, fold;
        int n = 0;
        do {
          fold = fnew;
          fnew = fc_prev + ksat * dt + p * std::log((fold + p) / (fc_prev + p));
        } while (std::fabs(fnew - fold) >= 0.001f && ++n < kGreenAmptMost);
        fc = fnew;
        const real rate = fnew > 0 ? ksat * (p / fnew + 1) : ksat;
        const real qfiltr = rate * dt / 1000 * filter_area;
        if (qpnd < qfiltr) {
          qsw = tst;
          qpnd = 0;
        } else {
          qpnd -= qfiltr;
          qsw = qsw_prev + qfiltr;
        }
        if (qsw > vfiltr) {
          outflow = qsw / vfiltr * ksat * dt / 1000 * filter_area;
        } else if (qpnd >= qpnd_prev && qout_prev < 0.001f) {
          outflow = 0;  // the media is still wetting up
        } else {
          outflow = std::min(drainage(qsw), qout_prev);
        }
        outflow = std::min(outflow, qsw);
        qsw -= outflow;
      } else {
        // Saturated media: Darcy flow under the pond's head, the pond first
        // topping the media up to its pore volume.
        outflow = ffsa * ksat * (hpnd + ft_dep) / ft_dep * dt / 1000 * tsa;
        qpnd = qpnd - outflow - (vfiltr - qsw_prev);
        qsw = vfiltr;
        if (qpnd < 0) {
          qpnd = 0;
          outflow = std::min(outflow, tst);
          qsw = tst - outflow;
        }
      }

      real qevap = m.sub_etday(sb) * tsa / 1000 / 1440 * idt;
      if (qevap < 1e-6f) qevap = 0;
      qpnd = std::max(qpnd - qevap, 0.0f);

      if (underdrain) {
        const real phead = tsa > 0 ? (qpnd / tsa + qsw / filter_area / por) * 1000 : 0;
        const real qpipe = pipe_capacity(phead);
        if (outflow > qpipe) {
          // The underdrain is the only way out this step.
          const real a = qpnd_prev + qin;  // the pond before its overflow
          const real total = a + qsw_prev;
          if (qpipe < total) {
            outflow = qpipe;
            const real from_pond = std::min(qpipe, a);
            qpnd = a - from_pond;
            qsw = qsw_prev + from_pond - qpipe;
            qloss = std::max(qpnd - mxvol, 0.0f);
            qpnd -= qloss;
          } else {
            outflow = total;
            qpnd = qsw = qloss = 0;
          }
          fc = fc_prev;
        }
      }
    }

    real outlet = outflow;
    if (!underdrain) {
      m.bmp_recharge(sb) += outflow * to_land_mm;
      outlet = 0;
    }

    flw(1, ii) = qin * to_mm;
    flw(2, ii) = outlet * to_mm;
    flw(3, ii) = qloss * to_mm;

    // Sediment: the inflow joins the ponded water; the overflow carries the
    // inflow's concentration (the pond's without inflow); the water entering
    // the media carries the pond's and the media keeps its removal share.
    const real pond_before = qpnd_prev + qin;
    real sloss = 0;
    if (qloss > 0) {
      sloss = qin > 0 ? qloss * sedin / qin : (pond_before > 0 ? qloss * sedpnd / pond_before : 0);
      sloss = std::min(sloss, sedin + sedpnd);
    }
    sedpnd = sedin + sedpnd - sloss;
    sed(3, ii) = sloss;
    if (outlet >= 0.001f) {
      const real u = outlet / filter_area * 100 / dt / 3600;
      const real tst = qsw_prev + pond_before - qloss;
      const real conc = tst > 0.001f ? sedpnd / tst : 0;
      const real reaching = std::min(conc * outlet, sedpnd);
      const real eta = collector_efficiency(m.ft_dp(sb, kk) / 10, m.ft_dc(sb, kk) / 10, u, m.sub_hhwtmp(sb, ii),
                                            m.tss_den(sb, kk));
      const real removal =
          1 - std::exp(-1.5f * (1 - por) * m.ft_alp(sb, kk) * eta * ft_dep / m.ft_dc(sb, kk));
      sed(2, ii) = (1 - removal) * reaching;
      sedpnd = std::max(sedpnd - reaching, 0.0f);
    }

    qout_prev = outlet;
    qpnd_prev = qpnd;
    qsw_prev = qsw;
    fc_prev = fc;
  }
  m.ft_qpnd(sb, kk) = qpnd_prev;
  m.ft_qsw(sb, kk) = qsw_prev;
  m.ft_qout(sb, kk) = qout_prev;
  m.ft_fc(sb, kk) = fc_prev;
  m.ft_sedpnd(sb, kk) = sedpnd;
}

}  // namespace ws

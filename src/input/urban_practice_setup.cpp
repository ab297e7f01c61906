// Set-up of a subbasin's urban structural practices in a sub-daily run:
// defaults of the detention and wet ponds on its reach, the outlet sizes
// of the detention pond's stages, the runoff shares of its basins and
// systems, and the sizes of the retention-irrigation basins and
// sedimentation-filtration systems from the water-quality volume of the
// urban area draining to them, each summarised in its report.
#include <cmath>
#include <string>

#include "input/urban_practice_files.h"
#include "state/model.h"

namespace ws {
namespace {

// Square feet in one hectare, and cubic metres in one cubic foot.
constexpr real kFt2PerHa = 107639.1f;  // 10000 / 0.3048^2 in single precision
constexpr real kM3PerFt3 = 0.028317f;  // 0.3048^3 = 0.0283168 rounded to five digits

// Standard output, where the set-up's messages go.
ReportFile& screen(Model& m) {
  if (!m.io.screen.is_open()) m.io.screen.open_standard_output();
  return m.io.screen;
}

void warn(Model& m, const std::string& text) { screen(m).line(" Warning: " + text); }

std::string subbasin_text(int i) { return "subbasin " + std::to_string(i); }

// Diameter (mm) of the drain pipe of a pond or filter of area a (m2).
// 1.2247449 = sqrt(1.5); 459010.97 = 0.6 x sqrt(2 x 9.8) x 172800 in single
// precision (172800 s: two days)
real drain_pipe(real a) { return 1000 * std::sqrt(8 * a * 1.2247449f / 459010.97f / 3.14159f); }

// Runoff volume (ft3) to be treated from the share f of the subbasin's
// urban area of a, with imp of it impervious: the retention-irrigation
// and the sedimentation-filtration rules.  A subbasin without urban area
// sends no runoff.
real ri_quality_volume(real a, real imp, real f) {
  if (a <= 0) return 0;
  return ((1.8f * imp / a + 0.6f) / 12) * a * f * kFt2PerHa;
}
real sf_quality_volume(real a, real imp, real f) {
  if (a <= 0) return 0;
  return (((imp / a + 0.5f) - 0.2f) / 12) * a * f * kFt2PerHa;
}

// Width of a rectangular weir passing q over a head h with discharge
// coefficient c; a weir without head or coefficient gets no width.
bool weir_width(real q, real c, real h, real& w) {
  const real capacity = c * 1.84f * std::pow(h, 1.5f);
  if (!(capacity > 0)) {
    w = 0;
    return false;
  }
  w = q / capacity;
  return true;
}

void detention_pond(Model& m, int i) {
  if (m.dtp_imo(i) <= 0) m.dtp_imo(i) = 1;
  if (m.dtp_iyr(i) <= 1000) m.dtp_iyr(i) = m.iyr;
  if (m.dtp_evrsv(i) <= 0) m.dtp_evrsv(i) = 0.1f;
  if (m.dtp_lwratio(i) > 1) m.dtp_lwratio(i) = 1;
  if (m.dtp_numweir(i) < 1) m.dtp_numweir(i) = 1;
  if (m.dtp_numstage(i) < 1) m.dtp_numstage(i) = 1;
  const int n = m.dtp_numstage(i);

  // Design flows from the design storms over the subbasin's own area.
  for (int k = 1; k <= n; ++k) {
    if (m.dtp_flowrate(i, k) > 0) continue;
    m.dtp_flowrate(i, k) = m.dtp_pcpret(i, k) * 500 * m.sub_km(i) / (static_cast<real>(m.idt) * 60);
    if (m.dtp_flowrate(i, k) < 0) {
      ReportFile& out = screen(m);
      out.line(" Error.. Could not estimate emergency spillway volume");
      out.line(" Please enter necessary data in *.pnd input file");
      out.write("(1x,a,1x,i11)", "for subbasin : ", i);
    }
  }
  for (int k = 2; k <= n; ++k) m.dtp_flowrate(i, k) /= static_cast<real>(m.dtp_numweir(i));

  for (int k = 1; k <= n; ++k) {
    const real cdis = m.dtp_cdis(i, k);
    if (m.dtp_weirdim(i, k) == 0 && m.dtp_weirtype(i, k) == 2) {
      // An orifice; a flow below 0 gets no opening.
      if (!(cdis > 0)) {
        warn(m, "stage " + std::to_string(k) + " of the detention pond of " + subbasin_text(i) +
                    " has no discharge coefficient; its orifice diameter is set to 0");
      }
      const real q = 0.479081f * m.dtp_flowrate(i, k) / cdis;
      m.dtp_diaweir(i, k) = q > 0 && std::isfinite(q) ? std::pow(q, 0.4f) : 0;
    } else if (m.dtp_weirdim(i, k) == 0) {
      // A weir that passes what the weirs of the stages below leave of the stage's flow.
      real q = m.dtp_flowrate(i, k);
      for (int j = 1; j < k; ++j) {
        real head = 0;
        for (int s = j; s <= k; ++s) head += m.dtp_depweir(i, s);
        q -= 1.84f * cdis * m.dtp_wrwid(i, j) * std::pow(std::max(head, 0.0f), 1.5f);
        if (q < 0) q = 0;
        m.dtp_flowrate(i, k) = q;
      }
      if (!weir_width(q, cdis, m.dtp_depweir(i, k), m.dtp_wrwid(i, k))) {
        warn(m, "stage " + std::to_string(k) + " of the detention pond of " + subbasin_text(i) +
                    " has no depth or discharge coefficient; its weir width is set to 0");
      }
    } else if (m.dtp_weirtype(i, k) == 1) {
      m.dtp_wrwid(i, k) = m.dtp_wdratio(i, k) * m.dtp_depweir(i, k);
    }
  }

  // Each stage's bottom above the pond bottom, and its depth to the top of the highest stage.
  if (n >= 2) {
    for (int k = 2; k <= n; ++k) m.dtp_addon(i, k) = m.dtp_addon(i, k - 1) + m.dtp_depweir(i, k - 1);
    for (int k = n - 1; k >= 1; --k) m.dtp_depweir(i, k) += m.dtp_depweir(i, k + 1);
  }
}

void setup_wet_pond(Model& m, int i) {
  if (m.wtp_imo(i) <= 0) m.wtp_imo(i) = 1;
  if (m.wtp_iyr(i) <= 1000) m.wtp_iyr(i) = m.iyr;
  if (m.wtp_k(i) <= 0) m.wtp_k(i) = 0.01f;
  if (m.wtp_evrsv(i) <= 0) m.wtp_evrsv(i) = 0.01f;
  if (m.wtp_evrsv(i) > 1) m.wtp_evrsv(i) = 0.99f;
  if (m.wtp_sdslope(i) < 3) m.wtp_sdslope(i) = 3;
  if (m.wtp_lenwdth(i) < 2) m.wtp_lenwdth(i) = 2;
  if (m.wtp_pdia(i) <= 0) m.wtp_pdia(i) = 0.1524f;
  if (m.wtp_plen(i) <= 2) m.wtp_plen(i) = 2;
  if (m.wtp_pmann(i) <= 0) m.wtp_pmann(i) = 0.012f;
  if (m.wtp_ploss(i) <= 0) m.wtp_ploss(i) = 0;
}

// Shares of the urban runoff that add up to more than the whole are
// scaled back: both lists, each by its own sum.
void runoff_shares(Model& m, int i) {
  real sf = 0, ri = 0;
  for (int k = 1; k <= m.num_sf(i); ++k) sf += m.sf_fr(i, k);
  for (int k = 1; k <= m.num_ri(i); ++k) ri += m.ri_fr(i, k);
  if (!(sf > 1 || ri > 1)) return;

  ReportFile& out = screen(m);
  out.line("  ");
  out.line(" Urban BMP Warning!!");
  out.write("(1x,a,1x,i11)", "In subbasin ", i);
  out.line(" The fraction runoff draining to urban BMPs");
  out.line("  are larger than one, so the fraction values");
  out.line("  were automatically reassigned");
  out.line("  ");

  auto scale = [&](Array<real, 2>& fr, int count, real sum, const char* what) {
    if (count <= 0) return;
    if (!(sum > 0)) {
      warn(m, std::string("the runoff fractions of the ") + what + " of " + subbasin_text(i) +
                  " add up to 0 or less; they are left as they are");
      return;
    }
    for (int k = 1; k <= count; ++k) fr(i, k) /= sum;
  };
  scale(m.sf_fr, m.num_sf(i), sf, "sedimentation-filtration systems");
  scale(m.ri_fr, m.num_ri(i), ri, "retention-irrigation basins");
}

// The start month and year of a basin or system: a month outside the
// year means January, a year before 1000 the first simulated year.
void start_date(real& month, real& year, int iyr) {
  if (month < 0 || month > 12) month = 0;
  if (year >= 0 && year < 1000) year = static_cast<real>(iyr);
  if (month == 0) month = 1;
}

void retention_irrigation_basin(Model& m, int i, int k, real wqv) {
  real pumping = 0;  // minutes to pump the basin empty
  if (m.ri_dim(i, k) == 0) {
    m.ri_vol(i, k) = wqv * kM3PerFt3;
    m.ri_dep(i, k) = 1.5f;
    m.ri_sa(i, k) = m.ri_vol(i, k) / 1.5f;
    m.ri_dd(i, k) = 60;
    m.ri_k(i, k) = 2.5f;
    m.ri_evrsv(i, k) = 0.6f;
    pumping = 2880;
  } else {
    if (m.ri_sa(i, k) < 1 || m.ri_vol(i, k) < 1) {
      m.ri_vol(i, k) = wqv * kM3PerFt3;
      real depth = m.ri_dep(i, k);
      if (!(depth > 0)) {
        warn(m, "retention-irrigation basin " + std::to_string(k) + " of " + subbasin_text(i) +
                    " gives no surface area or volume and has no depth; its area is sized for a depth of 1.5 m");
        depth = 1.5f;
      }
      m.ri_sa(i, k) = m.ri_vol(i, k) / depth;
    }
    m.ri_dep(i, k) = m.ri_sa(i, k) > 0 ? m.ri_vol(i, k) / m.ri_sa(i, k) : 0;
    if (m.ri_dd(i, k) <= 0) m.ri_dd(i, k) = 72;
    if (m.ri_k(i, k) <= 0) m.ri_k(i, k) = 2.5f;
    if (m.ri_evrsv(i, k) <= 0) m.ri_evrsv(i, k) = 0.1f;
    if (m.ri_dep(i, k) <= 1) m.ri_dep(i, k) = 1;
    pumping = (m.ri_dd(i, k) - 12) * 60;
  }

  real steps = pumping / static_cast<real>(m.idt);
  if (!(steps > 0)) {
    warn(m, "retention-irrigation basin " + std::to_string(k) + " of " + subbasin_text(i) +
                " has a drawdown time of 12 h or less; its water is pumped in one step");
    steps = 1;
  }
  m.ri_pumpv(i, k) = m.ri_vol(i, k) / steps;
  start_date(m.ri_im(i, k), m.ri_iy(i, k), m.iyr);

  ReportFile& out = m.io.bmp_ri;
  out.write("(a11,i5)", "Subbasin #:", i);
  out.write("(a46)", "");
  out.write("(a10,i5)", "RI #:", k);
  out.write("(a17,f10.1,a4)", "Total volume =", m.ri_vol(i, k), " m^3");
  out.write("(a17,f10.1,a4)", "Surface area =", m.ri_sa(i, k), " m^2");
  out.write("(a17,f10.1,a3)", "Drawdown time =", m.ri_dd(i, k), " hr");
  out.write("(a17)", "");
}

void sedimentation_filtration_system(Model& m, int i, int k) {
  ReportFile& out = m.io.bmp_sedfil;
  out.write("(a11,i5)", "Subbasin #:", i);
  out.write("(a46)", "");
  out.write("(a10,i5)", "SED-FIL #:", k);
  const real wqv = sf_quality_volume(m.sub_ha_urb(i), m.sub_ha_imp(i), m.sf_fr(i, k));

  if (m.sf_dim(i, k) == 0) {
    out.line("This SED-FIL size is automatically estimated based on WQV.");
    if (m.sf_typ(i, k) == 1 || m.sf_typ(i, k) == 3) {
      m.sp_pvol(i, k) = wqv * kM3PerFt3;
      m.sp_sa(i, k) = m.sp_pvol(i, k) / 1.5f;
      m.ft_sa(i, k) = wqv / 16.32f * 0.093f;
      m.ft_fsa(i, k) = 1;
      m.sp_pd(i, k) = drain_pipe(m.sp_sa(i, k));
    } else {
      m.ft_sa(i, k) = wqv * kM3PerFt3;
    }
    m.sp_bpw(i, k) = 10;
    m.ft_pd(i, k) = 1524;
    m.ft_dep(i, k) = 420;
    m.ft_h(i, k) = 1200;
  } else {
    if (m.sf_typ(i, k) > 3) m.sf_typ(i, k) = 1;
    if (m.sp_sa(i, k) < 1) {
      m.sp_pvol(i, k) = wqv * kM3PerFt3;
      m.sp_sa(i, k) = m.sp_pvol(i, k) / 1.5f;
    }
    if (m.sp_pd(i, k) < 0.1f) m.sp_pd(i, k) = 152.4f;
    if (m.ft_h(i, k) < 5) m.ft_h(i, k) = 1200;
    if (m.ft_sa(i, k) < 1) {
      if (m.sf_typ(i, k) == 1) {
        m.ft_fsa(i, k) = 1;
        m.ft_sa(i, k) = wqv / (m.ft_h(i, k) * 2.33f / 304.8f + 7) * 0.093f;
      } else {
        m.ft_sa(i, k) = wqv * kM3PerFt3;
        m.ft_fsa(i, k) = 1 / (m.ft_h(i, k) * 1.33f / 304.8f + 4);
      }
    }
  }

  if (m.sp_qfg(i, k) == 0) m.sp_pd(i, k) = drain_pipe(m.sp_sa(i, k));
  if (m.ft_qfg(i, k) == 0) m.ft_pd(i, k) = drain_pipe(m.ft_sa(i, k));
  if (m.ft_pd(i, k) < m.sp_pd(i, k)) m.ft_pd(i, k) = m.sp_pd(i, k);

  if (m.ft_dep(i, k) < 100) m.ft_dep(i, k) = 100;
  if (m.sf_ptp(i, k) > 1) m.sf_ptp(i, k) = 1;
  if (m.sp_pd(i, k) > 254) {
    m.sp_pd(i, k) = 254;
  } else if (m.sp_pd(i, k) < 10) {
    m.sp_pd(i, k) = 10;
  }
  if (m.ft_pd(i, k) > 254) m.ft_pd(i, k) = 254;
  if (m.ft_k(i, k) < 1) m.ft_k(i, k) = 1;
  if (m.ft_dp(i, k) < 0.0001f) m.ft_dp(i, k) = 0.02f;
  if (m.ft_dc(i, k) < 0.01f) m.ft_dc(i, k) = 0.762f;
  if (m.ft_por(i, k) < 0.1f) m.ft_por(i, k) = 0.45f;
  if (m.tss_den(i, k) < 0.5f) m.tss_den(i, k) = 0.5f;
  if (m.ft_alp(i, k) < 0.1f) m.ft_alp(i, k) = 0.1f;
  start_date(m.sf_im(i, k), m.sf_iy(i, k), m.iyr);
  if (m.ft_fsa(i, k) == 0) m.ft_fsa(i, k) = 0.85f;

  const int type = m.sf_typ(i, k);
  if (type == 1) {
    m.ft_fsa(i, k) = 1;
    out.write("(a37)", "Full type sed-fil selected");
  } else if (type == 2) {
    out.write("(a40)", "Partial type sed-fil selected");
  } else {
    out.write("(a43)", "Sedimentation pond only selected");
  }
  if (type == 1 || type == 3) {
    out.write("(a18)", "Sedimentation pond");
    out.write("(a17,f10.1,a4)", "Total volume =", m.sp_pvol(i, k), " m^3");
    out.write("(a17,f10.1,a4)", "Surface area =", m.sp_sa(i, k), " m^2");
    out.write("(a17,f10.1,a3)", "Drain Pipe Dia =", m.sp_pd(i, k), " mm");
    out.write("(a17)", "");
  }
  if (type == 1 || type == 2) {
    out.write("(a11)", "Sand Filter");
    out.write("(a17,f10.1,a4)", "Surface area =", m.ft_sa(i, k), " m^2");
    out.write("(a17,f10.1,a3)", "Max ponding =", m.ft_h(i, k), " mm");
    out.write("(a17,f10.1,a3)", "Filter depth =", m.ft_dep(i, k), " mm");
    out.write("(a17,f10.1,a3)", "Drain Pipe Dia =", m.ft_pd(i, k), " mm");
    out.write("(a17)", "");
  }
}

}  // namespace

void bmpinit(Model& m) {
  const int i = m.i;
  if (m.dtp_onoff(i) == 1) detention_pond(m, i);
  if (m.wtp_onoff(i) == 1) setup_wet_pond(m, i);

  if (m.num_sf(i) <= 0 && m.num_ri(i) <= 0) return;
  runoff_shares(m, i);
  if (m.sub_ha_urb(i) <= 0) {
    warn(m, subbasin_text(i) +
                " has urban structural practices but no urban area drains to them; they treat no runoff volume");
  }

  for (int k = 1; k <= m.num_ri(i); ++k) {
    if (m.ri_fr(i, k) == 0) continue;
    retention_irrigation_basin(m, i, k, ri_quality_volume(m.sub_ha_urb(i), m.sub_ha_imp(i), m.ri_fr(i, k)));
  }
  for (int k = 1; k <= m.num_sf(i); ++k) sedimentation_filtration_system(m, i, k);
}

}  // namespace ws

// The subbasin file: area, location, weather gages and generator file, elevation bands, tributary
// channel, pond, water-use and snow files, climate-change offsets, and the list of the subbasin's
// HRUs with the names of each HRU's input files.  Reading it reads every file of the subbasin.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/fixed_string.h"
#include "common/input_error.h"
#include "common/items.h"
#include "common/text_input.h"
#include "input/hru_file_checks.h"
#include "input/input_names.h"
#include "input/subbasin_readers.h"
#include "input/urban_practices.h"
#include "input/value_checks.h"
#include "state/model.h"

namespace ws {
namespace {

// The names of one HRU's files, as its line of the subbasin file gives them.
struct HruLine {
  FixedString<13> hru, mgt, sol, chm, gw, ops, sep, sdr;
  long line = 0;  // line of the subbasin file
};

// Opens a file named on the line just read of the subbasin file, after lower-casing and
// left-adjusting the name, and adds it to the run's inputs.
void open_named(Model& m, TextReader& in, FixedString<13>& name) {
  caps(name);
  name_input(m, name.str(), m.io.sub);
  in.open(name.str(), m.io.sub);
}

[[noreturn]] void reject(const TextReader& in, long line, long value, const std::string& problem) {
  throw InputError(in.name(), line, std::to_string(value), problem);
}

// The gage count of a measured kind of weather: its count in "file.cio", with the count's line
// and name there.
struct GageCount {
  int total;
  long line;
  const char* name;
};

// A gage number of a measured kind of weather picks a column of the measured-weather files, of
// which "file.cio" gives the count; a kind that is not read picks a column of the tables.
void check_gage(const Model& m, const TextReader& in, int sim, int gage, const char* kind, GageCount count,
                bool read = true) {
  if (sim != 1) return;
  if (!read) {
    if (gage < 1 || gage > m.mrg)
      reject(in, in.line_number(), gage,
             std::string(kind) + " gage number outside the " + std::to_string(m.mrg) + " measured-weather gages");
    return;
  }
  if (gage < 1 || gage > count.total)
    reject(in, in.line_number(), gage,
           std::string(kind) + " gage " + std::to_string(gage) + " is not among the " + std::to_string(count.total) +
               " " + kind + " gages of the weather files (" + count.name + ", file.cio line " +
               std::to_string(count.line) + ")");
}

// Temperature lapse rates (deg C/km) beyond five times the dry adiabatic
// rate of 9.8 are no air's, even in the steepest inversion.
constexpr real kMostLapseRate = 50;

// The elevation bands' fractions of the subbasin area, each 0 to 1, may
// not sum beyond the whole area (the rounding of the 10 fields of the
// line aside); a sum short of it is noted in "input.std" later.
void check_band_fractions(const TextReader& in, const Array<real, 2>& fr, int i) {
  constexpr real kRounding = 0.01f;
  real sum = 0;
  for (int b = 1; b <= 10; ++b) {
    require_value(in, fr(b, i) >= 0 && fr(b, i) <= 1, fr(b, i),
                  "an elevation band's fraction of the subbasin area must lie between 0 and 1");
    sum += fr(b, i);
  }
  require_value(in, sum <= 1 + kRounding, sum, "the elevation bands' fractions sum to more than the subbasin area");
}

// Reads one HRU line and every file it names, in the order later readers rely on: septic (the
// soil profile is split at the biozone), drainage, HRU, chemistry, management, soil, groundwater,
// conservation practices (they need the HRU area).
HruLine read_hru_files(Model& m) {
  TextReader& in = m.io.sub;
  HruLine f;
  m.ils2(m.ihru) = 0;
  in.fixed("(8a13,i6)", f.hru, f.mgt, f.sol, f.chm, f.gw, f.ops, f.sep, f.sdr, m.ils2(m.ihru));
  f.line = in.line_number();
  if (m.ils2(m.ihru) != 0 && m.mru < 2)
    reject(in, f.line, m.ils2(m.ihru),
           "an HRU marked for landscape routing in a watershed counted without landscape routing units");

  if (!f.sep.blank()) {
    open_named(m, m.io.hru_sep, f.sep);
    if (!m.io.hru_sep.exists())
      throw InputError(in.name(), f.line, f.sep.str(), "the septic file named here does not exist");
    m.isep_hru(m.ihru) = 1;
    readsepticbz(m);
  }
  if (!f.sdr.blank()) {
    open_named(m, m.io.hru_sdr, f.sdr);
    readsdr(m);
  }
  open_named(m, m.io.hru_chm, f.chm);
  open_named(m, m.io.hru_sol, f.sol);
  open_named(m, m.io.hru_hru, f.hru);
  open_named(m, m.io.hru_mgt, f.mgt);
  open_named(m, m.io.hru_gw, f.gw);
  readhru(m);
  readchm(m);
  readmgt(m);
  readsol(m);
  readgw(m);
  if (!f.ops.blank()) {
    open_named(m, m.io.hru_ops, f.ops);
    readops(m);
  }
  return f;
}

// Adds the HRU in hand to the subbasin's landscape-unit areas, urban areas and curve number.
void add_to_subbasin(Model& m, const HruLine& f) {
  const int i = m.i, j = m.ihru;
  if (m.ils2(j) != 0) m.ils2flag(i) = 1;
  const int unit = m.ils2(j) != 0 ? 2 : 1;
  m.daru_km(i, unit) += m.sub_km(i) * m.hru_fr(j);

  const int u = m.urblu(j);
  if (u > 0 || m.iurban(j) > 0) {
    if (u < 1 || u > m.mudb)
      throw InputError(m.io.sub.name(), f.line, f.mgt.str(),
                       "the management file gives urban land type " + std::to_string(u) +
                           ", which the urban database does not hold");
  }
  if (u > 0) {
    // Urban runoff goes to the subbasin's structural practices unless its land type is listed
    // as not draining to them.
    m.bmpdrain(j) = 1;
    for (int k = 1; k <= 30 && !m.lu_nodrain(k).blank(); ++k) {
      if (m.lu_nodrain(k) == m.urbname(u)) {
        m.bmpdrain(j) = 0;
        break;
      }
    }
    if (m.bmpdrain(j) == 1) {
      m.sub_ha_imp(i) += m.fimp(u) * m.hru_ha(j);
      m.sub_ha_urb(i) += m.hru_ha(j);
    }
  }
  if (m.iurban(j) > 0) m.subdr_ickm(i) += m.hru_km(j) * m.fimp(u);
  m.sub_cn2(i) += m.cn2(j) * m.hru_fr(j);
}

// Shares of the landscape units: every HRU of a unit gets its part of the unit's area, and no
// part of the other unit.
void set_unit_shares(Model& m) {
  const int i = m.i;
  if (m.ils2flag(i) != 1) return;
  for (int k = 1; k <= m.hrutot(i); ++k) {
    const int j = m.nhru + k;
    const int unit = m.ils2(j) != 0 ? 2 : 1;
    const real area = m.daru_km(i, unit);
    m.hru_rufr(unit, j) = area > 0 ? m.hru_fr(j) * m.sub_km(i) / area : 0;
    m.hru_rufr(3 - unit, j) = 0;
  }
}

void apply_defaults(Model& m) {
  const int i = m.i;
  for (int j = m.nhru + 1; j <= m.nhru + m.hrutot(i); ++j) {
    if (m.re(j) <= 0) m.re(j) = m.re_bsn;
    if (m.sdrain(j) <= 0) m.sdrain(j) = m.sdrain_bsn;
    if (m.drain_co(j) <= 0) m.drain_co(j) = m.drain_co_bsn;
    if (m.pc(j) <= 0) m.pc(j) = m.pc_bsn;
    if (m.latksatf(j) <= 0) m.latksatf(j) = m.latksatf_bsn;
    if (m.sstmaxd(j) <= 0) m.sstmaxd(j) = m.sstmaxd_bsn;
  }

  if (m.harg_petco(i) < 1e-6f) m.harg_petco(i) = 0.0023f;
  if (m.cncoef_sub(i) <= 1e-6f) m.cncoef_sub(i) = m.cncoef > 1e-6f ? m.cncoef : 1.0f;
  if (m.fcst_reg(i) <= 0) m.fcst_reg(i) = 1;
  if (m.co2(i) <= 0) m.co2(i) = 330;
  if (m.ch_s(1, i) <= 0) m.ch_s(1, i) = 0.0001f;
  if (m.ch_n(1, i) <= 0.005f) m.ch_n(1, i) = 0.005f;
  if (m.ch_n(1, i) >= 0.7f) m.ch_n(1, i) = 0.7f;

  // A band value below 1e-6 (a melt or snowfall temperature of 0 or below among them) is taken
  // as not given.
  for (int b = 1; b <= 10; ++b) {
    if (m.sub_smtmp(b, i) < 1e-6f) m.sub_smtmp(b, i) = m.smtmp;
    if (m.sub_sftmp(b, i) < 1e-6f) m.sub_sftmp(b, i) = m.sftmp;
    if (m.sub_smfmx(b, i) < 1e-6f) m.sub_smfmx(b, i) = m.smfmx;
    if (m.sub_smfmn(b, i) < 1e-6f) m.sub_smfmn(b, i) = m.smfmn;
    if (m.sub_timp(b, i) < 1e-6f) m.sub_timp(b, i) = m.timp;
  }

  real fr = 0;
  for (int b = 1; b <= 10; ++b) fr += m.elevb_fr(b, i);
  if (fr > 1e-5f && fr < 0.99f)
    m.io.input_std.write("(a,i4,a)", "ERROR: Elevation Band Fractions in Subbasin ", i,
                         " do not add up to 100% of subbasin area!");
}

// Retention-irrigation basins irrigate the pervious part of urban HRUs on deep, permeable, flat
// soils, unless the land type is listed as not irrigated.
void flag_irrigated_urban(Model& m) {
  const int i = m.i;
  if (m.num_ri(i) <= 0) return;
  const int nlist = std::min(m.num_noirr(i), 30);
  for (int j = m.nhru + 1; j <= m.nhru + m.hrutot(i); ++j) {
    const int u = m.urblu(j);
    const int nly = m.sol_nly(j);
    if (nly >= 1 && m.sol_z(nly, j) > 300 && m.sol_k(1, j) > 0.76f && m.hru_slp(j) < 0.1f && u > 0) {
      m.ri_luflg(j) = 1;
      for (int k = 1; k <= nlist; ++k)
        if (m.ri_nirr(i, k) == m.urbname(u)) m.ri_luflg(j) = 0;
    }
  }
  sum_irrigated_area(m, i);
}

}  // namespace

void sum_irrigated_area(Model& m, int i) {
  real km = 0;
  for (int j = m.hru1(i); j < m.hru1(i) + m.hrutot(i); ++j)
    if (m.ri_luflg(j) == 1) km += (1 - m.fimp(m.urblu(j))) * m.hru_km(j);
  m.ri_subkm(i) = km;
}

void readsub(Model& m) {
  TextReader& in = m.io.sub;
  const int i = m.i;

  in.skip();
  in.free(m.sub_km(i));
  require_value(in, m.sub_km(i) >= 0, m.sub_km(i), "a negative subbasin area (km2)");
  // A subbasin without an area takes 1 km2, before its HRUs and landscape
  // units take their areas from it.
  if (!(m.sub_km(i) > 0)) m.sub_km(i) = 1;
  if (m.isproj == 2) {
    in.fixed("(f8.4,f4.2,5f8.3)", m.harg_petco(i), m.cncoef_sub(i), m.sub_smfmx(1, i), m.sub_smfmn(1, i),
             m.sub_sftmp(1, i), m.sub_smtmp(1, i), m.sub_timp(1, i));
    require_value(in, m.sub_timp(1, i) <= 1, m.sub_timp(1, i), "the snow-pack temperature lag factor must be at most 1");
    for (int b = 2; b <= 10; ++b) {
      m.sub_smfmx(b, i) = m.sub_smfmx(1, i);
      m.sub_smfmn(b, i) = m.sub_smfmn(1, i);
      m.sub_sftmp(b, i) = m.sub_sftmp(1, i);
      m.sub_smtmp(b, i) = m.sub_smtmp(1, i);
      m.sub_timp(b, i) = m.sub_timp(1, i);
    }
  } else {
    in.skip();
  }
  in.skip();
  in.free(m.sub_lat(i));
  require_value(in, m.sub_lat(i) >= -90 && m.sub_lat(i) <= 90, m.sub_lat(i), "latitude outside -90 to 90 degrees");
  in.free(m.sub_elev(i));
  in.free(m.irgage(i));
  check_gage(m, in, m.pcpsim, m.irgage(i), "precipitation", {m.nrtot, 19, "NRTOT"});
  in.free(m.itgage(i));
  check_gage(m, in, m.tmpsim, m.itgage(i), "temperature", {m.nttot, 23, "NTTOT"});
  in.free(m.isgage(i));
  check_gage(m, in, m.slrsim, m.isgage(i), "solar-radiation", {m.nstot, 26, "NSTOT"});
  in.free(m.ihgage(i));
  check_gage(m, in, m.rhsim, m.ihgage(i), "relative-humidity", {m.nhtot, 28, "NHTOT"});
  in.free(m.iwgage(i));
  // Wind speed is read from its file only for the Penman-Monteith method.
  check_gage(m, in, m.wndsim, m.iwgage(i), "wind-speed", {m.nwtot, 30, "NWTOT"}, m.ipet == 1);

  FixedString<13> name;
  in.fixed("(8a13,i6)", name);
  open_named(m, m.io.sub_wgn, name);
  in.free(m.fcst_reg(i));
  // Forecast statistics are held for as many regions as there are subbasins.
  if (m.fcstyr > 0 && m.fcstday > 0 && m.fcst_reg(i) > m.msub)
    reject(in, in.line_number(), m.fcst_reg(i),
           "forecast region outside the " + std::to_string(m.msub) + " regions of the forecast tables");
  in.skip();
  in.skip();
  in.fixed("(10f8.1)", items(&m.elevb(1, i), 10));
  in.skip();
  in.fixed("(10f8.1)", items(&m.elevb_fr(1, i), 10));
  check_band_fractions(in, m.elevb_fr, i);
  in.skip();
  real ssnoeb[10] = {};
  in.fixed("(10f8.1)", items(ssnoeb, 10));
  in.free(m.plaps(i));
  in.free(m.tlaps(i));
  require_value(in, std::abs(m.tlaps(i)) <= kMostLapseRate, m.tlaps(i),
                "a temperature lapse rate beyond 50 deg C/km, five times what dry air allows");
  real sno_sub = 0;
  in.free(sno_sub);
  in.skip();
  real ch_ls = 0;
  in.free(ch_ls);
  require_value(in, ch_ls >= 0, ch_ls, "a negative length of the tributary channels (km)");
  in.free(m.ch_s(1, i));
  in.free(m.ch_w(1, i));
  require_value(in, m.ch_w(1, i) >= 0, m.ch_w(1, i), "a negative width of the tributary channels (m)");
  in.free(m.ch_k(1, i));
  in.free(m.ch_n(1, i));
  require_value(in, m.ch_n(1, i) <= 1, m.ch_n(1, i),
                "a Manning's n of the tributary channels above 1, rougher than any channel");
  in.skip();
  name.clear();
  in.fixed("(a13)", name);
  open_named(m, m.io.sub_pnd, name);
  in.skip();
  name.clear();
  in.fixed("(a13)", name);
  open_named(m, m.io.sub_wus, name);

  // Line 34 names the elevation-band snow file, unless it is blank or the heading of the
  // climate-change block.  The name is used exactly as written.
  FixedString<80> snow;
  in.fixed("(a80)", snow);
  if (!snow.blank() && !(snow == "Climate Change")) {
    name_input(m, snow.str(), in);
    m.io.sub_sno.open(snow.str(), in);
    readsno(m);
  }

  in.free(m.co2(i));
  // Climate-change offsets: a heading, months 1-6, a heading, months 7-12, for each kind.
  for (Array<real, 2>* a : {&m.rfinc, &m.tmpinc, &m.radinc, &m.huminc}) {
    in.skip();
    in.fixed("(10f8.1)", items(&(*a)(i, 1), 6, a->extent(1)));
    in.skip();
    in.fixed("(10f8.1)", items(&(*a)(i, 7), 6, a->extent(1)));
  }
  in.skip();

  in.free(m.hrutot(i));
  check_hru_count(in, m.hrutot(i), in.line_count() - 61);
  if (long{m.nhru} + m.hrutot(i) > m.mhru)
    reject(in, in.line_number(), m.hrutot(i),
           "more HRUs than the " + std::to_string(m.mhru) + " the watershed was counted with");
  for (int k = 0; k < 8; ++k) in.skip();

  for (int k = 1; k <= m.hrutot(i); ++k) {
    m.ihru = m.nhru + k;
    if (k == 1) m.hru1(i) = m.ihru;
    const HruLine f = read_hru_files(m);
    add_to_subbasin(m, f);
  }
  set_unit_shares(m);

  apply_defaults(m);
  // With elevation bands an HRU's snow is the area-weighted snow of its
  // bands, as the snow routine sets it from the first day on: the
  // subbasin's own initial snow would appear or vanish on that day.
  if (m.elevb(1, i) > 0 && m.elevb_fr(1, i) > 0) {
    sno_sub = 0;
    for (int b = 1; b <= 10 && m.elevb_fr(b, i) >= 0; ++b) sno_sub += ssnoeb[b - 1] * m.elevb_fr(b, i);
  }
  for (int k = 1; k <= m.hrutot(i); ++k) {
    const int j = m.nhru + k;
    m.hru_sub(j) = i;
    m.hru_seq(j) = k;
    m.hrugis(j) = m.subgis(i);
    m.sno_hru(j) = sno_sub;
    m.ch_l1(j) = ch_ls;
    for (int b = 1; b <= 10; ++b) m.snoeb(b, j) = ssnoeb[b - 1];
  }
  m.da_km += m.sub_km(i);

  readwgn(m);
  // The lapse rate is applied per day of rain; a subbasin without rain days has no lapse.
  m.plaps(i) = m.pcpdays(i) > 0 ? m.plaps(i) / m.pcpdays(i) : 0;
  readpnd(m);
  flag_irrigated_urban(m);
  readwus(m);
  m.dratio(i) = std::min(0.9f, 0.42f * std::pow(m.sub_km(i), -0.125f));
  in.close();
}

}  // namespace ws

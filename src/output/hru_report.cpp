// HRU report ("output.hru", its projection copy "output2.hru" and its
// binary twin "outputb.hru"): one line per HRU of the print list and
// period, with the selected values of the 78 HRU values; under the second
// soil-carbon model also the carbon profile and daily carbon line of HRU 1.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "output/line_format.h"
#include "output/output.h"
#include "output/output_context.h"
#include "output/report_steps.h"
#include "state/calendar.h"
#include "state/model.h"

namespace ws {
namespace {

constexpr int kValues = kHruLineValues;

// Accumulator entry of each value in the period lines (0: the value is
// taken otherwise, see period_values).
constexpr int kPeriodEntry[kValues] = {
    1,  2,  3,  22, 25, 12, 21, 0,  11, 9,  8,  7,  23, 24, 0,  0,  19, 4,  13, 5,  6,  10, 20, 57, 55, 56,
    30, 58, 14, 61, 45, 46, 28, 29, 26, 27, 17, 18, 54, 47, 52, 49, 50, 53, 51, 43, 44, 48, 40, 42, 35, 36,
    67, 37, 38, 41, 65, 39, 66, 31, 32, 33, 34, 0,  0,  0,  63, 64, 0,  0,  0,  0,  0,  62, 68, 69, 70, 71};

// Values printed as means over the days of the period: soil water at the
// start of the day, curve number, temperatures and radiation.
bool is_daily_mean(int value) { return value == 7 || (value >= 23 && value <= 28); }

enum class Period { Month, Year, Run };

enum class TimeField { DayOfYear, Dated, Month, Year, Years };
static_assert(std::extent_v<decltype(OutputContext::hru_lines)> == static_cast<int>(TimeField::Years) + 1);

bool in_print_list(const Model& m, int j) {
  const int n = std::min<int>(m.itoth, static_cast<int>(m.ipdhru.size()));
  // The list of every HRU holds HRU j at place j: no search each day.
  if (j >= 1 && j <= n && m.ipdhru(j) == j) return true;
  for (int k = 1; k <= n; ++k)
    if (m.ipdhru(k) == j) return true;
  return false;
}

FixedString<4> crop_label(const Model& m, int j) {
  return m.idplt(j) < 1 ? FixedString<4>("NOCR") : m.cpnm(m.idplt(j));
}

// The day's 78 values of HRU j.
std::array<real, kValues> daily_values(const Model& m, int j, real yield) {
  return {m.subp(j),
          m.snofall,
          m.snomlt,
          m.aird(j),
          m.pet_day,
          m.etday,
          m.sol_cnsw(j),
          m.sol_sw(j),
          m.sepbtm(j),
          m.rchrg(j),
          m.gwseep,
          m.revapday,
          m.shallirr(j),
          m.deepirr(j),
          m.shallst(j),
          m.deepst(j),
          m.surfq(j),
          m.qday,
          m.tloss,
          m.latq(j),
          m.gw_q(j),
          m.qdr(j),
          m.cnday(j),
          m.tmpav(j),
          m.tmx(j),
          m.tmn(j),
          m.sol_tmp(2, j),
          m.hru_ra(j),
          m.sedyld(j) / m.hru_ha(j),
          m.usle,
          m.fertn,
          m.fertp,
          m.auton,
          m.autop,
          m.grazn,
          m.grazp,
          m.cfertn,
          m.cfertp,
          m.no3pcp,
          m.fixn,
          m.rmn2tl,
          m.hmntl,
          m.rwntl,
          m.rmptl,
          m.hmptl,
          m.rmp1tl,
          m.roctl,
          m.wdntl,
          m.nplnt(j),
          m.pplnt(j),
          m.sedorgn(j),
          m.sedorgp(j),
          m.sedminpa(j) + m.sedminps(j),
          m.surqno3(j),
          m.latno3(j),
          m.percn(j),
          m.no3gw(j),
          m.surqsolp(j),
          m.minpgw(j),
          1 - m.strsw(j),
          1 - m.strstmp(j),
          1 - m.strsn(j),
          1 - m.strsp(j),
          m.bio_ms(j) / 1000,
          m.laiday(j),
          yield,
          m.bactrop + m.bactsedp,
          m.bactrolp + m.bactsedlp,
          m.wtab(j),
          m.wat_tbl(j),
          m.sno_hru(j),
          m.cmup_kgh(j),
          m.cmtot_kgh(j),
          m.qtile,
          m.tileno3(j),
          m.latno3(j),
          m.gw_qdeep(j),
          m.latq(j) - m.lpndloss - m.lwetloss};
}

int days_of_month(const Model& m, int mon) {
  if (mon == 2) return 29 - m.leapyr;
  if (mon == 4 || mon == 6 || mon == 9 || mon == 11) return 30;
  return 31;
}

// The 78 values of HRU j over a period, from the period's table.
void period_values(const Model& m, int j, Period p, real* v) {
  const Array<real, 2>& t = p == Period::Month ? m.hrumono : p == Period::Year ? m.hruyro : m.hruaao;
  const real days = p == Period::Month  ? static_cast<real>(days_of_month(m, m.mo_chk))
                    : p == Period::Year ? static_cast<real>(366 - m.leapyr)
                                        : 365.4f;
  for (int k = 1; k <= kValues; ++k) {
    const int e = kPeriodEntry[k - 1];
    real x = 0;
    if (e > 0) {
      x = t(e, j);
      if (is_daily_mean(k)) x /= days;
    }
    v[k - 1] = x;
  }
  v[8 - 1] = m.sol_sw(j);
  v[15 - 1] = m.shallst(j);
  v[16 - 1] = m.deepst(j);
  v[69 - 1] = m.wtab(j);
  v[70 - 1] = m.wat_tbl(j);
  v[71 - 1] = m.sno_hru(j);
  v[72 - 1] = m.cmup_kgh(j);
  v[73 - 1] = m.cmtot_kgh(j);
  switch (p) {
    case Period::Month:
      v[63] = m.bio_ms(j) / 1000;
      v[64] = m.laiday(j);
      v[65] = (1 - m.rwt(j)) * m.bio_ms(j) / 1000 * m.hvstiadj(j);
      break;
    case Period::Year:
      v[63] = m.bio_yrms(j);
      v[64] = m.lai_yrmx(j);
      v[65] = m.yldanu(j);
      break;
    case Period::Run:
      v[63] = m.bio_aams(j);
      v[64] = m.lai_aamx(j);
      v[65] = m.yldaa(j);
      break;
  }
}

// The selected values, in print order.
int select(const Model& m, const real* all, real* picked) {
  const int n = std::min(m.itots, kValues);
  for (int k = 0; k < n; ++k) picked[k] = all[m.ipdvas(k + 1) - 1];
  return n;
}

// The value numbers 1 to 78 in order: the print list of every value.
constexpr auto kEveryValue = [] {
  std::array<integer, kValues> t{};
  for (int k = 0; k < kValues; ++k) t[k] = k + 1;
  return t;
}();

// Whether the print list holds every value in order, so that the values
// are printed as they stand (the commonest list, checked by one compare).
bool prints_every_value(const Model& m) {
  static_assert(sizeof m.ipdvas.data()[0] == sizeof kEveryValue[0] && decltype(m.ipdvas)::length == kValues);
  return m.itots >= kValues && std::memcmp(m.ipdvas.data(), kEveryValue.data(), sizeof kEveryValue) == 0;
}

// The label fields that open an HRU line (kHruLabelColumns wide).
constexpr std::string_view kLabelFormat = "(a4,i5,1x,a5,a4,i5,1x,i4)";

// The fields of an HRU line after its labels: the time field, the area,
// the selected values with the edits of their positions and, when asked,
// the year.
void add_line_fields(FormatText& t, TimeField time, int n, bool year_field, bool year_variant,
                     std::string_view area_edit = "e10.5") {
  t.add(",1x,");
  switch (time) {
    case TimeField::Dated: t.add("i2,1x,i2,1x,i4,1x,"); break;
    case TimeField::Years: t.add("f4.1,"); break;
    default: t.add("i4,"); break;
  }
  t.add(area_edit);
  if (year_variant)
    t.values(n, {{66, "f10.3"}, {2, "1x,e10.5"}, {5, "e10.3"}, {5, "f10.3"}});
  else
    t.values(n, {{66, "f10.3"}, {2, "1x,e10.5"}, {8, "e10.3"}, {2, "f10.3"}});
  t.add(year_field ? ",1x,i4)" : ")");
}

// The format of an HRU line: the label fields, then the line's fields.
const RecordFormat& line_format(OutputContext& c, TimeField time, int n, bool year_field, bool year_variant) {
  return c.hru_lines[static_cast<int>(time)][year_field][year_variant].get(c.formats, n, [&](FormatText& t) {
    t.add(kLabelFormat.substr(0, kLabelFormat.size() - 1));
    add_line_fields(t, time, n, year_field, year_variant);
  });
}

// The format of a daily HRU line (time field day of the year or dated)
// whose label fields come as one text, and its area field as another.
const RecordFormat& day_line_format(OutputContext& c, TimeField time, int n, bool year_field) {
  return c.hru_day_lines[time == TimeField::Dated][year_field].get(c.formats, n, [&](FormatText& t) {
    t.add("(a29");
    add_line_fields(t, time, n, year_field, false, "a10");
  });
}
static_assert(kHruLabelColumns == 29, "the label text's edit in day_line_format");

// The label fields of HRU j's daily line as one text: the text kept from
// the HRU's last line, formatted again when a value it shows differs.
const FixedString<kHruLabelColumns>& day_labels(Model& m, OutputContext& c, int j) {
  if (c.hru_labels.size() < static_cast<std::size_t>(j))
    c.hru_labels.resize(std::max(static_cast<std::size_t>(j), static_cast<std::size_t>(m.subnum.size())));
  HruLabels& l = c.hru_labels[static_cast<std::size_t>(j - 1)];
  const FixedString<4> crop = crop_label(m, j);
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(a.data(), b.data(), a.length) == 0; };
  if (l.set && same(l.crop, crop) && same(l.subnum, m.subnum(j)) && same(l.hruno, m.hruno(j)) &&
      l.sub == m.hru_sub(j) && l.nmgt == m.nmgt(j))
    return l.text;
  c.label_text.clear();
  c.label_sink.write(kLabelFormat, crop, j, m.subnum(j), m.hruno(j), m.hru_sub(j), m.nmgt(j));
  l.text.assign(std::string_view(c.label_text).substr(0, kHruLabelColumns));
  l.set = true;
  l.crop = crop;
  l.subnum = m.subnum(j);
  l.hruno = m.hruno(j);
  l.sub = m.hru_sub(j);
  l.nmgt = m.nmgt(j);
  return l.text;
}

// One HRU line.
void write_line(Model& m, ReportFile& f, int j, TimeField time, real years, const real* picked, int n,
                bool year_field, bool year_variant) {
  const RecordFormat& format = line_format(output_context(m), time, n, year_field, year_variant);
  const FixedString<4> crop = crop_label(m, j);
  const auto values = items(picked, n);
  const auto labels = [&](auto... time_items) {
    if (year_field)
      f.write(format, crop, j, m.subnum(j), m.hruno(j), m.hru_sub(j), m.nmgt(j), time_items..., m.hru_km(j),
              values, m.iyr);
    else
      f.write(format, crop, j, m.subnum(j), m.hruno(j), m.hru_sub(j), m.nmgt(j), time_items..., m.hru_km(j),
              values);
  };
  switch (time) {
    case TimeField::DayOfYear: labels(m.iida); break;
    case TimeField::Dated: labels(m.i_mo, icl(m, m.iida), m.iyr); break;
    case TimeField::Month: labels(m.mo_chk); break;
    case TimeField::Year: labels(m.iyr); break;
    case TimeField::Years: labels(years); break;
  }
}

// The area field of HRU j's daily line as one text: the text kept from
// the HRU's last line (day_labels sized the table), formatted again when
// the area differs.
const FixedString<10>& day_area(Model& m, OutputContext& c, int j) {
  HruLabels& l = c.hru_labels[static_cast<std::size_t>(j - 1)];
  const real area = m.hru_km(j);
  const auto bits = std::bit_cast<std::uint32_t>(area);
  if (l.area_set && l.area_bits == bits) return l.area_text;
  c.label_text.clear();
  c.label_sink.write("(e10.5)", area);
  l.area_text.assign(std::string_view(c.label_text).substr(0, 10));
  l.area_set = true;
  l.area_bits = bits;
  return l.area_text;
}

// One daily HRU line, its label fields as one text and its area field as
// another.
void write_day_line(Model& m, ReportFile& f, int j, TimeField time, const real* picked, int n, bool year_field) {
  OutputContext& c = output_context(m);
  const RecordFormat& format = day_line_format(c, time, n, year_field);
  const FixedString<kHruLabelColumns>& labels = day_labels(m, c, j);
  const FixedString<10>& area = day_area(m, c, j);
  const auto values = items(picked, n);
  const auto line = [&](auto... time_items) {
    if (year_field)
      f.write(format, labels, time_items..., area, values, m.iyr);
    else
      f.write(format, labels, time_items..., area, values);
  };
  if (time == TimeField::Dated)
    line(m.i_mo, icl(m, m.iida), m.iyr);
  else
    line(m.iida);
}

// The period lines of every HRU of the print list, on the file of the pass.
void period_lines(Model& m, Period p, real years) {
  ReportFile* f = nullptr;
  bool year_field = false;
  if (m.iscen == 1 && m.isproj == 0) {
    f = &m.io.output_hru;
  } else if (m.isproj == 1) {
    // The monthly lines of a projection come from its first run only.
    if (p != Period::Month || m.iscen == 1) f = &m.io.output2_hru;
  } else if (m.iscen == 1 && m.isproj == 2) {
    f = &m.io.output_hru;
    year_field = true;
  }
  if (!f) return;
  const TimeField time = p == Period::Month ? TimeField::Month : p == Period::Year ? TimeField::Year : TimeField::Years;
  for (int j = 1; j <= m.nhru; ++j) {
    if (!in_print_list(m, j)) continue;
    real all[kValues], picked[kValues];
    period_values(m, j, p, all);
    const int n = select(m, all, picked);
    write_line(m, *f, j, time, years, picked, n, year_field, year_field);
  }
}

// ---------------------------------------------------------------------
// Carbon lines of HRU 1 under the second soil-carbon model.

constexpr int kIntervals = 11;

// Water and water-filled porosity of the soil in the depth intervals
// 0-10, 10-100, 100-200, ..., 900-1000 mm.
void soil_water_profile(const Model& m, int j, real* sw, real* wfs) {
  for (int k = 0; k < kIntervals; ++k) sw[k] = wfs[k] = 0;
  const real w1 = m.sol_st(1, j) + m.sol_wpmm(1, j);
  sw[0] = w1;
  wfs[0] = w1 / (m.sol_wpmm(1, j) + m.sol_ul(1, j)) * m.sol_por(1, j);
  for (int k = 1; k < kIntervals; ++k) {
    const real top = k == 1 ? 10 : 100 * static_cast<real>(k - 1);
    const real bottom = 100 * static_cast<real>(k);
    real length = 0, water = 0, porosity = 0;
    for (int l = 2; l <= m.sol_nly(j); ++l) {
      const real ltop = m.sol_z(l - 1, j), lbottom = m.sol_z(l, j);
      const real e = std::min(lbottom, bottom) - std::max(ltop, top);
      if (e <= 0) continue;
      const real f = e / (lbottom - ltop);
      const real w = m.sol_st(l, j) + m.sol_wpmm(l, j);
      length += e;
      water += e * f * w;
      porosity += e * m.sol_por(l, j) * w / (m.sol_wpmm(l, j) + m.sol_ul(l, j));
    }
    if (length > 0) {
      sw[k] = water / length;
      wfs[k] = porosity / length;
    }
  }
}

// Soil mass of layer l (kg/ha); the top layer counts 10 mm.
real soil_mass(const Model& m, int l, int j) {
  const real thickness = l == 1 ? 10 : m.sol_z(l, j) - m.sol_z(l - 1, j);
  return thickness / 1000 * 10000 * m.sol_bd(l, j) * 1000 * (1 - m.sol_rock(l, j) / 100);
}

real layer_carbon(const Model& m, int l, int j) {
  return m.sol_lsc(l, j) + m.sol_lmc(l, j) + m.sol_hpc(l, j) + m.sol_hsc(l, j) + m.sol_bmc(l, j);
}

real layer_nitrogen(const Model& m, int l, int j) {
  return m.sol_lsn(l, j) + m.sol_lmn(l, j) + m.sol_hpn(l, j) + m.sol_hsn(l, j) + m.sol_bmn(l, j);
}

void carbon_lines(Model& m, int j) {
  for (int l = 1; l <= m.sol_nly(j); ++l) {
    const real v[21] = {soil_mass(m, l, j),  layer_carbon(m, l, j), layer_nitrogen(m, l, j), m.sol_ls(l, j),
                        m.sol_lm(l, j),      m.sol_lsc(l, j),       m.sol_lmc(l, j),         m.sol_hsc(l, j),
                        m.sol_hpc(l, j),     m.sol_bmc(l, j),       m.sol_lsn(l, j),         m.sol_lmn(l, j),
                        m.sol_hpn(l, j),     m.sol_hsn(l, j),       m.sol_bmn(l, j),         m.sol_no3(l, j),
                        m.sol_fop(l, j),     m.sol_orgp(l, j),      m.sol_actp(l, j),        m.sol_stap(l, j),
                        m.sol_solp(l, j)};
    m.io.czenk_profile.write("(i4,i4,i2,i8,21(f16.3))", m.iyr, m.i, l, j, items(v, 21));
  }

  real mass = 0, carbon = 0, nitrogen = 0, lsc = 0, lmc = 0, hsc = 0, hpc = 0, bmc = 0, mineral_n = 0;
  for (int l = 1; l <= m.sol_nly(j); ++l) {
    mass += soil_mass(m, l, j);
    carbon += layer_carbon(m, l, j);
    nitrogen += layer_nitrogen(m, l, j);
    lsc += m.sol_lsc(l, j);
    lmc += m.sol_lmc(l, j);
    hsc += m.sol_hsc(l, j);
    hpc += m.sol_hpc(l, j);
    bmc += m.sol_bmc(l, j);
    mineral_n += m.sol_no3(l, j) + m.sol_nh3(l, j);
  }
  real v[47] = {m.rsdc_d(j),   m.sedc_d(j),     m.percc_d(j), m.latc_d(j), m.emitc_d(j),
                m.grainc_d(j), m.surfqc_d(j),   m.stoverc_d(j), m.nppc_d(j), m.foc_d(j),
                m.rspc_d(j),   mass,            carbon,       nitrogen,    lsc,
                lmc,           hsc,             hpc,          bmc,         0.42f * m.bio_ms(j),
                m.rwt(j),      mineral_n,       m.wdntl,      m.etday,     m.tillage_factor(j)};
  soil_water_profile(m, j, v + 25, v + 36);
  m.io.czenk_daily.write("(i4,i4,i8,48(f16.3))", m.iyr, m.i, j, items(v, 47));
}

}  // namespace

void hruday(Model& m) {
  const int j = m.ihru;
  // A harvest's yield goes into this HRU's line of the day only.
  const real yield = m.yield;
  m.yield = 0;
  if (!in_print_list(m, j)) return;

  const std::array<real, kValues> all = daily_values(m, j, yield);
  OutputContext& c = output_context(m);
  if (m.iida != c.month_day || m.iyr != c.month_year || m.i_mo != c.month) {
    xmon(m);
    c.month_day = m.iida;
    c.month_year = m.iyr;
    c.month = m.i_mo;
  }
  real selection[kValues];
  if (c.hru_every_value < 0) c.hru_every_value = prints_every_value(m) ? 1 : 0;
  const bool every = c.hru_every_value == 1;
  const real* picked = every ? all.data() : selection;
  const int n = every ? kValues : select(m, all.data(), selection);
  const TimeField dated = m.icalen == 1 ? TimeField::Dated : TimeField::DayOfYear;
  if (m.iscen == 1 && m.isproj == 0) {
    write_day_line(m, m.io.output_hru, j, dated, picked, n, false);
    if (m.ia_b == 1)
      m.io.outputb_hru.record(j, m.hrugis(j), m.hru_sub(j), m.nmgt(j), m.iida, m.hru_km(j), items(picked, n));
  } else if (m.isproj == 1) {
    write_day_line(m, m.io.output2_hru, j, TimeField::DayOfYear, picked, n, false);
  } else if (m.iscen == 1 && m.isproj == 2) {
    write_day_line(m, m.io.output_hru, j, dated, picked, n, true);
  }

  if (m.czenk == 2 && j == 1) carbon_lines(m, j);
}

void hrumon(Model& m) { period_lines(m, Period::Month, 0); }
void hruyr(Model& m) { period_lines(m, Period::Year, 0); }
void hruaa(Model& m, real years) { period_lines(m, Period::Run, years); }

int hru_value_of_entry(int e) { return value_of_entry(kPeriodEntry, e); }

}  // namespace ws

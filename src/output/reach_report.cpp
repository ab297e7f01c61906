// Reach report ("output.rch", its projection copy "output2.rch" and its
// binary twin "outputb.rch"): one line per reach and period with the
// selected columns of the 46 reach columns, or in a sub-daily run with
// sub-daily reach printing one line per reach and step.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

#include "output/line_format.h"
#include "output/output.h"
#include "output/output_context.h"
#include "output/report_steps.h"
#include "state/calendar.h"
#include "state/model.h"

namespace ws {
namespace {

constexpr int kColumns = kReachLineColumns;

// Slot of the reach period tables printed in each column; 0 for the
// columns taken otherwise (bed pesticide, totals, concentration,
// temperature).
constexpr int kPeriodSlot[kColumns] = {1,  2,  10, 11, 3,  4,  5,  6,  7,  8,  9,  15, 16, 32, 33, 34,
                                       35, 17, 18, 30, 31, 36, 37, 38, 39, 19, 20, 21, 22, 23, 24, 25,
                                       26, 27, 28, 29, 0,  40, 41, 12, 13, 14, 0,  0,  0,  0};

// Slots of the period tables that sum daily rates or concentrations:
// flows in and out, evaporation, transmission loss, sediment concentration.
bool is_daily_mean(int slot) { return slot == 1 || slot == 2 || slot == 5 || slot == 10 || slot == 11; }

// Flows as their base-10 logarithm when the switch asks for it (0 for a
// flow of 1 m3/s or less).
void log_flows(const Model& m, real* c) {
  if (m.ilog <= 0) return;
  for (int k = 0; k < 2; ++k) c[k] = c[k] > 1 ? std::log10(c[k]) : 0;
}

// Totals of nitrogen (organic, nitrate, nitrite, ammonium) and phosphorus
// (organic, mineral) leaving the reach.
void totals(real* c) {
  c[42] = c[8] + c[12] + c[16] + c[14];
  c[43] = c[10] + c[18];
}

void daily_columns(const Model& m, int r, real* c) {
  for (int k = 1; k <= 42; ++k) c[k - 1] = m.rchdy(k, r);
  totals(c);
  const real out = m.rchdy(2, r);
  c[44] = out > 0.001f ? m.rchdy(13, r) / (out * 86.4f) : 0;
  c[45] = m.rchdy(60, r);
  log_flows(m, c);
}

// Columns of a period from its table, the mean slots divided by `days`
// (1 leaves them as they are).
void period_columns(const Model& m, const Array<real, 2>& t, int r, real days, real* c) {
  for (int k = 0; k < kColumns; ++k) {
    const int s = kPeriodSlot[k];
    c[k] = s > 0 ? t(s, r) : 0;
    if (s > 0 && is_daily_mean(s)) c[k] /= days;
  }
  c[36] = m.rchdy(37, r);  // bed pesticide of the current day
  totals(c);
  c[44] = 0;
  c[45] = 0;
  log_flows(m, c);
}

int select(const Model& m, const real* all, real* picked) {
  const int n = std::min(m.itotr, kColumns);
  for (int k = 0; k < n; ++k) picked[k] = all[m.ipdvar(k + 1) - 1];
  return n;
}

// A reach line: "REACH ", the reach number, the GIS code, the time field
// (format text `head`), the area and the columns in e12.4, then the
// trailing field (format text `tail`, closing the record).
enum class ReachLine { Period, PeriodYear, Subdaily, Dated, DatedYear, Years, YearsYear };

struct ReachLayout {
  const char* head;
  const char* tail;
};

constexpr ReachLayout kLayouts[] = {
    {"('REACH ',i4,1x,i8,1x,i5", ")"},                       // Period
    {"('REACH ',i4,1x,i8,1x,i5", ",1x,i4)"},                 // PeriodYear
    {"('REACH ',i4,1x,i8,1x,i5,1x,i5", ",i6)"},              // Subdaily
    {"('REACH ',i4,1x,i8,2x,i2,1x,i2,1x,i4,1x", ")"},        // Dated
    {"('REACH ',i4,1x,i8,1x,i2,1x,i2,1x,i4,1x", ",1x,i4)"},  // DatedYear
    {"('REACH ',i4,1x,i8,1x,f5.1", ")"},                     // Years
    {"('REACH ',i4,1x,i8,1x,f5.1", ",1x,i4)"},               // YearsYear
};
static_assert(std::size(kLayouts) == std::extent_v<decltype(OutputContext::reach_lines)>);

const RecordFormat& reach_format(Model& m, ReachLine line, int n) {
  OutputContext& c = output_context(m);
  const ReachLayout& l = kLayouts[static_cast<int>(line)];
  return c.reach_lines[static_cast<int>(line)].get(
      c.formats, n, [&](FormatText& t) { t.add(l.head).values(n + 1, {{n + 1, "e12.4"}}).add(l.tail); });
}

// Where the lines of a daily, monthly or yearly writer go, and whether
// they carry the year after the columns.
ReportFile* period_file(Model& m, bool& year_field) {
  year_field = false;
  if (m.iscen == 1 && m.isproj == 0) return &m.io.output_rch;
  if (m.isproj == 1) return &m.io.output2_rch;
  if (m.iscen == 1 && m.isproj == 2) {
    year_field = true;
    return &m.io.output_rch;
  }
  return nullptr;
}

void write_period_line(Model& m, ReportFile& f, int r, int period, const real* picked, int n, bool year_field) {
  const auto cols = items(picked, n);
  if (year_field)
    f.write(reach_format(m, ReachLine::PeriodYear, n), r, m.subgis(r), period, m.rch_dakm(r), cols,
            m.iyr);
  else
    f.write(reach_format(m, ReachLine::Period, n), r, m.subgis(r), period, m.rch_dakm(r), cols);
}

void period_lines(Model& m, const Array<real, 2>& t, real days, int period) {
  bool year_field = false;
  ReportFile* f = period_file(m, year_field);
  if (!f) return;
  for (int r = 1; r <= m.subtot; ++r) {
    real all[kColumns], picked[kColumns];
    period_columns(m, t, r, days, all);
    const int n = select(m, all, picked);
    write_period_line(m, *f, r, period, picked, n, year_field);
  }
}

// One line per sub-daily step: the step's values of the selected items.
void subdaily_lines(Model& m, int r) {
  const int n = std::min(m.itotr, kColumns);
  real picked[kColumns];
  for (int step = 1; step <= m.nstep; ++step) {
    for (int k = 0; k < n; ++k) picked[k] = m.rchhr(m.ipdvar(k + 1), r, step);
    m.io.output_rch.write(reach_format(m, ReachLine::Subdaily, n), r, m.subgis(r), m.iida, step,
                          m.rch_dakm(r), items(picked, n), r);
  }
}

}  // namespace

void rchday(Model& m) {
  const bool subdaily = m.ievent == 1 && m.iprint == 3;
  for (int r = 1; r <= m.subtot; ++r) {
    real all[kColumns], picked[kColumns];
    daily_columns(m, r, all);
    const int n = select(m, all, picked);
    const auto cols = items(picked, n);
    xmon(m);
    const int day = icl(m, m.iida);
    if (m.iscen == 1 && m.isproj == 0) {
      if (subdaily) {
        subdaily_lines(m, r);
        continue;
      }
      if (m.icalen == 1)
        m.io.output_rch.write(reach_format(m, ReachLine::Dated, n), r, m.subgis(r),
                              m.i_mo, day, m.iyr, m.rch_dakm(r), cols);
      else
        write_period_line(m, m.io.output_rch, r, m.iida, picked, n, false);
      if (m.ia_b == 1) m.io.outputb_rch.record(r, m.subgis(r), m.iida, m.rch_dakm(r), cols);
    } else if (m.isproj == 1) {
      write_period_line(m, m.io.output2_rch, r, m.iida, picked, n, false);
    } else if (m.iscen == 1 && m.isproj == 2) {
      if (m.icalen == 1)
        m.io.output_rch.write(reach_format(m, ReachLine::DatedYear, n), r,
                              m.subgis(r), m.i_mo, day, m.iyr, m.rch_dakm(r), cols, m.iyr);
      else
        write_period_line(m, m.io.output_rch, r, m.iida, picked, n, true);
    }
  }
}

void rchmon(Model& m, int days) { period_lines(m, m.rchmono, static_cast<real>(days), m.mo_chk); }

void rchyr(Model& m) {
  // The yearly sums of daily rates become means over the year's days, in
  // the table itself, before the year goes into the run's sums.
  m.idlast = m.i - m.id1 + 1;
  for (int r = 1; r <= m.subtot; ++r)
    for (int s : {1, 2, 5, 10, 11}) m.rchyro(s, r) /= static_cast<real>(m.idlast);
  period_lines(m, m.rchyro, 1, m.iyr);
}

void rchaa(Model& m, real years) {
  bool year_field = false;
  ReportFile* f = period_file(m, year_field);
  if (!f) return;
  for (int r = 1; r <= m.subtot; ++r) {
    real all[kColumns], picked[kColumns];
    period_columns(m, m.rchaao, r, 1, all);
    const int n = select(m, all, picked);
    const auto cols = items(picked, n);
    if (year_field)
      f->write(reach_format(m, ReachLine::YearsYear, n), r, m.subgis(r), years, m.rch_dakm(r), cols,
               m.iyr);
    else
      f->write(reach_format(m, ReachLine::Years, n), r, m.subgis(r), years, m.rch_dakm(r), cols);
  }
}

int reach_column_of_slot(int s) { return value_of_entry(kPeriodSlot, s); }

}  // namespace ws

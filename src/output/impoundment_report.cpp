// The impoundment report "output.wtr": for every HRU with a pond, a
// wetland or a pothole, one line per period with the water balance,
// sediment and water quality of the three impoundments and the HRU's
// surface runoff, plant transpiration and soil evaporation.
#include "output/output.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

constexpr int kColumns = 40;

// The label fields, the time field (a year count with one decimal on the
// run's line), the area, and the 40 columns: the pond, wetland and
// pothole volumes in exponent form.
constexpr const char* kLine =
    "(a4,i5,1x,a5,a4,1x,i4,1x,i4,1x,i4,f10.3,7f10.3,e10.4,13f10.3,e10.4,13f10.3,e10.4,4f10.3)";
constexpr const char* kRunLine =
    "(a4,i5,1x,a5,a4,1x,i4,1x,i4,1x,f4.1,f10.3,7f10.3,e10.4,13f10.3,e10.4,13f10.3,e10.4,4f10.3)";

bool has_impoundment(const Model& m, int j) {
  return m.wet_fr(j) >= 0.01f || m.pot_fr(j) > 0 || m.pnd_fr(j) >= 0.01f;
}

FixedString<4> crop(const Model& m, int j) { return m.idplt(j) < 1 ? FixedString<4>("BARR") : m.cpnm(m.idplt(j)); }

// Organic N, nitrate, organic P, mineral P and chlorophyll-a of the water
// held (mg/l), 0 in 1 m3 or less.
void concentrations(real vol, real orgn, real no3, real orgp, real minp, real chla, real* c) {
  if (vol <= 1) {
    for (int k = 0; k < 5; ++k) c[k] = 0;
    return;
  }
  c[0] = 1000 * orgn / vol;
  c[1] = 1000 * no3 / vol;
  c[2] = 1000 * orgp / vol;
  c[3] = 1000 * minp / vol;
  c[4] = 1000 * chla / vol;
}

// The columns that show the impoundments as they stand: volumes,
// concentrations, clarity and the pothole area.
void state_columns(const Model& m, int j, real* v) {
  v[7] = m.pnd_vol(j);
  concentrations(m.pnd_vol(j), m.pnd_orgn(j), m.pnd_no3(j) + m.pnd_no3s(j) + m.pnd_no3g(j), m.pnd_orgp(j),
                 m.pnd_solp(j) + m.pnd_psed(j) + m.pnd_solpg(j), m.pnd_chla(j), v + 8);
  v[13] = m.pnd_seci(j);
  v[21] = m.wet_vol(j);
  concentrations(m.wet_vol(j), m.wet_orgn(j), m.wet_no3(j) + m.wet_no3s(j) + m.wet_no3g(j), m.wet_orgp(j),
                 m.wet_solp(j) + m.wet_psed(j) + m.wet_solpg(j), m.wet_chla(j), v + 22);
  v[27] = m.wet_seci(j);
  v[35] = m.pot_vol(j) * 10 * m.hru_ha(j);  // mm over the HRU to m3
  v[36] = m.potsa(j);
}

// Entry of the impoundment tables printed in each flux column (0: a
// column of the impoundment state or of the HRU tables).
constexpr int kPeriodSlot[kColumns] = {3,  4,  5,  1,  2,  6,  7,  0,  0,  0,  0,  0,  0,  0,
                                       8,  9,  10, 11, 12, 13, 14, 0,  0,  0,  0,  0,  0,  0,
                                       15, 19, 20, 16, 17, 18, 21, 0,  0,  0,  0,  0};

void period_columns(const Model& m, int j, const Array<real, 2>& wtr, const Array<real, 2>& hru, real* v) {
  for (int k = 0; k < kColumns; ++k) v[k] = kPeriodSlot[k] > 0 ? wtr(kPeriodSlot[k], j) : 0;
  state_columns(m, j, v);
  v[37] = hru(4, j);
  v[38] = hru(15, j);
  v[39] = hru(16, j);
}

void period_lines(Model& m, const Array<real, 2>& wtr, const Array<real, 2>& hru, int period) {
  if (m.iwtr != 1) return;
  for (int j = 1; j <= m.nhru; ++j) {
    if (!has_impoundment(m, j)) continue;
    real v[kColumns];
    period_columns(m, j, wtr, hru, v);
    m.io.output_wtr.write(kLine, crop(m, j), j, m.subnum(j), m.hruno(j), m.hru_sub(j), m.nmgt(j), period,
                          m.hru_km(j), items(v, kColumns));
  }
}

}  // namespace

void impndday(Model& m) {
  const int j = m.ihru;
  if (m.iwtr != 1 || !has_impoundment(m, j)) return;
  const real a = m.hru_ha(j);
  const real mm = 10 * a;  // m3 to mm over the HRU
  real v[kColumns];
  v[0] = m.pndpcp / mm;
  v[1] = m.pndflwi / mm;
  v[2] = m.pndsedin / a;
  v[3] = m.pndev / mm;
  v[4] = m.pndsep / mm;
  v[5] = m.pndflwo / mm;
  v[6] = m.pndsedo / a;
  v[14] = m.wetpcp / mm;
  v[15] = m.wetflwi / mm;
  v[16] = m.wetsedi / a;
  v[17] = m.wetev / mm;
  v[18] = m.wetsep / mm;
  v[19] = m.wetflwo / mm;
  v[20] = m.wetsedo / a;
  // The pothole's precipitation, inflow, evaporation, seepage and outflow of the day.
  v[28] = m.potpcpmm;
  v[29] = m.potflwi(j) / mm;
  v[30] = m.potsedi(j) / a;
  v[31] = m.potevmm;
  v[32] = m.potsepmm;
  v[33] = m.potflwo;
  v[34] = m.potsedo / a;
  state_columns(m, j, v);
  v[37] = m.qday + m.tloss;
  v[38] = m.ep_day;
  v[39] = m.es_day;
  m.io.output_wtr.write(kLine, crop(m, j), m.ihru, m.subnum(j), m.hruno(j), m.inum1, m.nmgt(j), m.iida, m.hru_km(j),
                        items(v, kColumns));
}

void impndmon(Model& m) { period_lines(m, m.wtrmon, m.hrumono, m.mo_chk); }

void impndyr(Model& m) { period_lines(m, m.wtryr, m.hruyro, m.iyr); }

void impndaa(Model& m, real years) {
  if (m.iwtr != 1) return;
  for (int j = 1; j <= m.nhru; ++j) {
    if (!has_impoundment(m, j)) continue;
    real v[kColumns];
    period_columns(m, j, m.wtraa, m.hruaao, v);
    m.io.output_wtr.write(kRunLine, crop(m, j), j, m.subnum(j), m.hruno(j), m.hru_sub(j), m.nmgt(j), years,
                          m.hru_km(j), items(v, kColumns));
  }
}

int impoundment_value_of_entry(int e) { return value_of_entry(kPeriodSlot, e); }

}  // namespace ws

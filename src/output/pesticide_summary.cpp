// The pesticide summary at the end of the watershed summary: for every
// simulated pesticide the average-annual amounts applied, decayed,
// carried to the streams and leached, and what is left on the plants and
// in the soil at the end of the run.
#include "output/output.h"
#include "output/report_steps.h"
#include "state/model.h"

namespace ws {

void pestw(Model& m) {
  for (int k = 1; k <= m.npmx; ++k) {
    // Leaching, lateral flow, application and decay from kg/ha to mg/ha,
    // like the runoff loads.
    m.wpstaao(k, 3) *= 1e6f;
    m.wpstaao(k, 4) *= 1e6f;
    m.wshd_pstap(k) *= 1e6f;
    m.wshd_pstdg(k) *= 1e6f;

    ReportFile* f = watershed_summary_file(m);
    if (!f) continue;

    const int number = m.npno(k);
    const bool known = number >= 1 && number <= static_cast<int>(m.pname.size());
    const FixedString<17> name = known ? m.pname(number) : FixedString<17>();
    f->write("(/'AVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #',i3,': ',a16)", number, name);
    f->write("(t20,'APPLIED = ',f15.4,' mg/ha')", m.wshd_pstap(k));
    f->write("(t20,'DECAYED = ',f15.4,' mg/ha')", m.wshd_pstdg(k));
    f->write("(t20,'IN SURFACE RUNOFF ENTERING STREAM (DISSOLVED) = ',f15.4,' mg/ha')", m.wpstaao(k, 1));
    f->write("(t20,'IN SURFACE RUNOFF ENTERING STREAM (SORBED) = ',f15.4,' mg/ha')", m.wpstaao(k, 2));
    f->write("(t20,'LEACHED OUT OF SOIL PROFILE = ',f15.4,' mg/ha')", m.wpstaao(k, 3));
    f->write("(t20,'IN LATERAL FLOW ENTERING STREAM = ',f15.4,' mg/ha')", m.wpstaao(k, 4));

    // What is left on the plants and in the soil of the HRUs with
    // pesticides, per hectare of watershed.
    double on_plants = 0, in_ground = 0;
    for (int j = 1; j <= m.nhru; ++j) {
      if (m.hrupest(j) != 1) continue;
      on_plants += m.plt_pst(k, j) * m.hru_dafr(j);
      for (int ly = 1; ly <= m.sol_nly(j); ++ly) in_ground += m.sol_pst(k, j, ly) * m.hru_dafr(j);
    }
    const real pfp = static_cast<real>(1e6 * on_plants);
    const real pfg = static_cast<real>(1e6 * in_ground);
    f->write("(/t20,'FINAL AMOUNT OF PESTICIDE ON PLANT = ',f15.4,' mg/ha')", pfp);
    f->write("(t20,'FINAL AMOUNT OF PESTICIDE IN GROUND = ',f15.4,' mg/ha')", pfg);
  }
}

}  // namespace ws

// The septic file of an HRU: type, state and size of its on-site septic system, the depth and
// thickness of the biozone and the coefficients of the biozone processes.  Lines after the type
// may be missing; the coefficients then take their defaults.
#include <string>

#include "common/text_input.h"
#include "input/subbasin_readers.h"
#include "state/model.h"

namespace ws {
namespace {

// A septic type is held when the database is named and its record of that number was read (a
// record leaves some effluent value that is not 0).
bool type_held(const Model& m, int type) {
  if (m.septdb.blank() || type > m.msdb) return false;
  for (const Array<real, 1>* a :
       {&m.sptqs, &m.sptbodconcs, &m.spttssconcs, &m.spttnconcs, &m.sptnh4concs, &m.sptno3concs, &m.sptno2concs,
        &m.sptorgnconcs, &m.spttpconcs, &m.sptminps, &m.sptorgps, &m.sptfcolis})
    if ((*a)(type) != 0) return true;
  return false;
}

// Clears every value of the HRU's septic system: the HRU is treated as having none.
void no_septic_system(Model& m, int j) {
  m.isep_hru(j) = 0;
  m.isep_typ(j) = 0;
  m.isep_iyr(j) = 0;
  m.isep_opt(j) = 0;
  m.isep_tfail(j) = 0;
  m.sep_strm_dist(j) = 0;
  m.sep_den(j) = 0;
  for (HruArray<real>* a :
       {&m.sep_cap, &m.bz_area, &m.bz_z, &m.bz_thk, &m.bio_bd, &m.qstemm, &m.coeff_bod_dc, &m.coeff_bod_conv,
        &m.coeff_fc1, &m.coeff_fc2, &m.coeff_fecal, &m.coeff_plq, &m.coeff_mrt, &m.coeff_rsp, &m.coeff_slg1,
        &m.coeff_slg2, &m.coeff_nitr, &m.coeff_denitr, &m.coeff_pdistrb, &m.coeff_psorpmax, &m.coeff_solpslp,
        &m.coeff_solpintc})
    (*a)(j) = 0;
}

void warn(Model& m, const std::string& file, const std::string& problem) {
  const std::string text = "Septic file " + file + ": " + problem + "; HRU";
  m.io.screen.write("(1x,a,1x,i11,a)", text, m.ihru, " is treated as having no septic system");
}

void default_if_small(real& v, real fallback) {
  if (v <= 0.000001f) v = fallback;
}

}  // namespace

void readsepticbz(Model& m) {
  TextReader& in = m.io.hru_sep;
  const int j = m.ihru;
  const std::string file = in.name();

  in.skip();
  if (!in.free_opt(m.isep_typ(j)) || m.isep_typ(j) < 1) {
    in.close();
    return;
  }
  const int type = m.isep_typ(j);
  if (!type_held(m, type)) {
    warn(m, file,
         (m.septdb.blank() ? std::string("no septic database is named for septic type ")
                           : "the septic database does not hold septic type ") +
             std::to_string(type));
    no_septic_system(m, j);
    in.close();
    return;
  }

  // After the end of the file every further read leaves its value as it is.
  in.free_opt(m.isep_iyr(j));
  in.free_opt(m.isep_opt(j));
  in.free_opt(m.sep_cap(j));
  in.free_opt(m.bz_area(j));
  in.free_opt(m.isep_tfail(j));
  in.free_opt(m.bz_z(j));
  in.free_opt(m.bz_thk(j));
  in.free_opt(m.sep_strm_dist(j));
  in.free_opt(m.sep_den(j));
  in.free_opt(m.bio_bd(j));
  in.free_opt(m.coeff_bod_dc(j));
  in.free_opt(m.coeff_bod_conv(j));
  in.free_opt(m.coeff_fc1(j));
  in.free_opt(m.coeff_fc2(j));
  in.free_opt(m.coeff_fecal(j));
  in.free_opt(m.coeff_plq(j));
  in.free_opt(m.coeff_mrt(j));
  in.free_opt(m.coeff_rsp(j));
  in.free_opt(m.coeff_slg1(j));
  in.free_opt(m.coeff_slg2(j));
  in.free_opt(m.coeff_nitr(j));
  in.free_opt(m.coeff_denitr(j));
  in.free_opt(m.coeff_pdistrb(j));
  in.free_opt(m.coeff_psorpmax(j));
  in.free_opt(m.coeff_solpslp(j));
  in.free_opt(m.coeff_solpintc(j));
  in.close();

  // The effluent spreads over the biozone: without an area it has nowhere to go.
  if (m.bz_area(j) <= 0) {
    warn(m, file, "the biozone area is 0");
    no_septic_system(m, j);
    return;
  }

  // Rates given in hundredths and thousandths.
  m.coeff_mrt(j) *= 0.01f;
  m.coeff_rsp(j) *= 0.01f;
  m.coeff_nitr(j) *= 0.01f;
  m.coeff_denitr(j) *= 0.01f;
  m.coeff_slg1(j) *= 0.001f;

  // Daily effluent depth over the biozone (mm).
  m.qstemm(j) = m.sptqs(type) * m.sep_cap(j) / m.bz_area(j) * 1000;
  if (m.isep_iyr(j) == 0) m.isep_iyr(j) = m.iyr;

  default_if_small(m.bz_z(j), 500);
  default_if_small(m.bz_thk(j), 20);
  default_if_small(m.bio_bd(j), 1000);
  default_if_small(m.coeff_bod_dc(j), 9.33f);
  default_if_small(m.coeff_bod_conv(j), 0.42f);
  default_if_small(m.coeff_fc1(j), 30);
  default_if_small(m.coeff_fc2(j), 0.7f);
  default_if_small(m.coeff_fecal(j), 0.11f);
  default_if_small(m.coeff_plq(j), 0.1f);
  default_if_small(m.coeff_mrt(j), 0.025f);
  default_if_small(m.coeff_rsp(j), 0.0156f);
  default_if_small(m.coeff_slg1(j), 4e-8f);
  default_if_small(m.coeff_slg2(j), 1.5f);
  default_if_small(m.coeff_nitr(j), 0.086f);
  default_if_small(m.coeff_denitr(j), 0.00432f);
}

}  // namespace ws

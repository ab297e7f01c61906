// Residue entering the litter pools of carbon model 2: a metabolic part
// and a structural part with its lignin, each with carbon and nitrogen.
// The lignin share of the residue grows as the crop matures; residue rich
// in lignin and poor in nitrogen goes mostly to the structural litter.
#include <algorithm>
#include <cmath>

#include "land/plants/plants.h"
#include "state/model.h"

namespace ws {

void litter_split(Model& m, integer j, integer l, real rsd, real rsd_n, const LitterSplit& how) {
  // Lignin of the residue from the crop's heat-unit fraction: the S-curve
  // p / (p + exp(a - b p)) through (0.5, 0.1) and (1, 0.99), whose
  // coefficients a = 7.6032796 and b = 12.198404 are written out.
  const real p = m.phuacc(j);
  const real lignin = 0.1f * p / (p + std::exp(7.6032796f - 12.198404f * p)) * rsd;
  const real f = how.scaled_lignin ? (lignin / 1000) / (rsd / 1000 + 1e-5f) : lignin / (rsd + 1e-5f);
  const real lslf = std::min(f, 0.8f);
  const real lslcf = 0.42f * lslf;

  const real lmf = std::clamp(0.85f - 0.018f * lignin / (rsd_n + 1e-5f), 0.01f, 0.7f);
  const real lsf = 1 - lmf;
  const real lmc = 0.42f * lmf;
  const real lsc = 0.42f * lsf;

  m.sol_lm(l, j) += lmf * rsd;
  m.sol_ls(l, j) += lsf * rsd;
  m.sol_lmc(l, j) += lmc * rsd;
  m.sol_lsc(l, j) += lsc * rsd;
  const real by_structural = how.lignin_by_structural ? lsf : 1.0f;
  m.sol_lsl(l, j) += lslf * rsd * by_structural;
  m.sol_lslc(l, j) += lslcf * rsd * by_structural;
  m.sol_lslnc(l, j) = m.sol_lsc(l, j) - m.sol_lslc(l, j);

  // The mineral nitrogen taken from the layer joins the residue nitrogen,
  // so a split that keeps less than all of it never loses any: without a
  // share of its own the share is what the layer gives up.
  const real share = how.mineral_share > 0 ? how.mineral_share : 1 - how.keep;
  const real ntot = rsd_n + share * (m.sol_no3(l, j) + m.sol_nh3(l, j));
  const real en = lsc * rsd / 150;
  if (ntot < en) {
    m.sol_lsn(l, j) += ntot;
    m.sol_lmn(l, j) += 1e-25f;
  } else {
    m.sol_lsn(l, j) += en;
    m.sol_lmn(l, j) += ntot - en + 1e-25f;
  }
  m.sol_no3(l, j) *= how.keep;
  m.sol_nh3(l, j) *= how.keep;
}

}  // namespace ws

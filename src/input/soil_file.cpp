// Soil file of an HRU: the profile header, one row per layer property and
// three optional chemistry rows.  The reader fixes the number of layers,
// limits and defaults the layer values, adds a thin top layer, limits the
// rooting depth by the HRU's plant and inserts the boundaries of a septic
// biozone.
#include "input/soil_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/items.h"
#include "input/hru_file_checks.h"
#include "input/subbasin_readers.h"
#include "state/model.h"

namespace ws {
namespace {

using LayerTable = Array<real, 2> SoilLayers::*;

// The layer properties that move down one layer when the thin top layer is
// added (the chemistry file's contents among them).
constexpr LayerTable kTopLayerMoved[] = {
    &SoilLayers::sol_z,    &SoilLayers::sol_bd,   &SoilLayers::sol_awc,  &SoilLayers::sol_k,
    &SoilLayers::sol_cbn,  &SoilLayers::sol_n,    &SoilLayers::sol_rock, &SoilLayers::sol_clay,
    &SoilLayers::sol_sand, &SoilLayers::sol_silt, &SoilLayers::sol_ph,   &SoilLayers::sol_cal,
    &SoilLayers::sol_ec,   &SoilLayers::sol_no3,  &SoilLayers::sol_orgn, &SoilLayers::sol_orgp,
    &SoilLayers::sol_solp};

// The layer properties that a new boundary copies into the layer it cuts.
constexpr LayerTable kSplitMoved[] = {
    &SoilLayers::sol_z,    &SoilLayers::sol_bd,   &SoilLayers::sol_awc,  &SoilLayers::sol_k,
    &SoilLayers::sol_cbn,  &SoilLayers::sol_rock, &SoilLayers::sol_clay, &SoilLayers::sol_sand,
    &SoilLayers::sol_silt, &SoilLayers::sol_ec,   &SoilLayers::sol_no3,  &SoilLayers::sol_orgn,
    &SoilLayers::sol_orgp, &SoilLayers::sol_solp, &SoilLayers::sol_mc,   &SoilLayers::sol_mn,
    &SoilLayers::sol_mp,   &SoilLayers::sol_n,    &SoilLayers::sol_ph,   &SoilLayers::sol_cal};

// Layers last, last - 1, ..., first of HRU j take the values of the layer above.
template <std::size_t N>
void move_down(Model& m, const LayerTable (&tables)[N], int j, int last, int first) {
  for (LayerTable t : tables) {
    Array<real, 2>& a = m.*t;
    for (int k = last; k >= first; --k) a(k, j) = a(k - 1, j);
  }
}

// A layer row: a label in columns 1-27, then one field of 12 columns per layer.
constexpr const char* kLayerRow = "(27x,15f12.2)";
constexpr int kRowFields = 15;
// The counting pass reads the depth row for 25 fields.
constexpr const char* kCountedDepthRow = "(27x,25f12.2)";
constexpr int kCountedFields = 25;
// A depth of this or less ends the profile.
constexpr real kNoDepth = 0.001f;

std::string depth_text(real z) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(z));
  return buf;
}

// Reads the depth row (line 8) and returns the number of layers.  The
// tables are sized by the count that the counting pass takes from this
// same row, so a row that the counting pass would count otherwise than
// this reader, or a profile that a layer row cannot hold, ends the run.
int read_depths(Model& m, TextReader& in, int j) {
  real dep[kCountedFields];
  in.fixed(kCountedDepthRow, items(dep, kCountedFields));

  int counted = 0;
  while (counted < kCountedFields && dep[counted] > kNoDepth) ++counted;

  // This reader's rule: the depths before the first one of 0.001 or less
  // among the mlyr fields of the row (fields past the fifteenth read as 0);
  // none, or no such depth, gives 10 layers.
  const long mlyr = m.sol_z.extent(1);
  const long seen = std::min<long>(mlyr, kRowFields);
  int nly = 0;
  while (nly < seen && dep[nly] > kNoDepth) ++nly;
  if (nly == 0 || nly == mlyr) nly = 10;

  if (counted == 0)
    reject(in, depth_text(dep[0]), "the first layer depth is blank or zero, so the profile has no layers");
  if (counted > kRowFields)
    reject(in, std::to_string(counted) + " layers",
           "a soil profile of more than " + std::to_string(kRowFields) +
               " layers does not fit the layer rows of the soil file");
  if (nly != counted || counted > mlyr)
    reject(in, std::to_string(counted) + " layers",
           "the profile does not fit the " + std::to_string(mlyr) +
               " layers per HRU that the counting pass found room for");
  for (int k = counted + 1; k < kCountedFields; ++k)
    if (dep[k] > kNoDepth)
      reject(in, depth_text(dep[k]), "a layer depth after the blank or zero depth that ends the profile");
  for (int k = 1; k < counted; ++k)
    if (dep[k] <= dep[k - 1])
      reject(in, depth_text(dep[k]), "layer depths must increase from the surface down");

  for (long k = 1; k <= mlyr; ++k) m.sol_z(k, j) = k <= seen ? dep[k - 1] : 0.0f;
  return counted;
}

// Conductivity (mm/h) of a layer without a value, by hydrologic soil group.
real group_conductivity(char group) {
  switch (group) {
    case 'A':
      return 50;
    case 'B':
      return 20;
    case 'C':
      return 5;
    case 'D':
      return 2;
    default:
      return 10;
  }
}

// Limits the values of layers 1 .. nly as read.
void limit_layers(Model& m, int j, int nly) {
  for (int k = 1; k <= nly; ++k) {
    if (m.sol_rock(k, j) > 98) m.sol_rock(k, j) = 98;
    if (m.sol_awc(k, j) <= 0.01f) m.sol_awc(k, j) = 0.01f;
    if (m.sol_awc(k, j) >= 0.8f) m.sol_awc(k, j) = 0.8f;
    if (m.sol_cbn(k, j) < 1e-6f) m.sol_cbn(k, j) = 0.1f;
    m.sol_n(k, j) = m.sol_cbn(k, j) / 11;
  }
}

// A profile whose first layer is deeper than 10.1 mm gets a 10 mm top
// layer with the properties of the first layer as read.
void add_top_layer(Model& m, TextReader& in, int j) {
  if (m.sol_z(1, j) <= 10.1f) return;
  const int nly = m.sol_nly(j) + 1;
  require_room(in, nly, m.sol_z.extent(1), "soil layer");
  m.sol_nly(j) = nly;
  move_down(m, kTopLayerMoved, j, nly, 2);
  m.sol_z(1, j) = 10;
}

// The maximum rooting depth: the profile depth when none is given, then
// limited by the root depth of the HRU's plant.
void limit_rooting_depth(Model& m, int j) {
  const int nly = m.sol_nly(j);
  if (m.sol_zmx(j) <= 0.001f) m.sol_zmx(j) = m.sol_z(nly, j);
  real p = 0;
  const int ip = m.idplt(j);
  if (ip >= 1 && ip <= m.idc.extent(1) && m.idc(ip) >= 1) p = 1000 * m.rdmx(ip);
  if (m.sol_zmx(j) > 1 && p > 1)
    m.sol_zmx(j) = std::min(m.sol_zmx(j), p);
  else
    m.sol_zmx(j) = std::max(m.sol_zmx(j), p);
}

// Boundaries at the top and the bottom of a septic biozone; a biozone that
// reaches below the profile is moved up into it, or the profile deepened.
void split_at_biozone(Model& m, int j) {
  if (m.isep_opt(j) == 0) return;
  const int nly = m.sol_nly(j);
  const real tb = m.bz_thk(j);
  const real zp = m.sol_z(nly, j);
  if (zp < m.bz_z(j) + tb) {
    if (zp > tb + 10) {
      m.bz_z(j) = zp - tb;
    } else {
      m.bz_z(j) = zp;
      m.sol_z(nly, j) = zp + tb;
    }
  }
  if (m.bz_z(j) > 0) {
    layersplit(m, m.bz_z(j));
    layersplit(m, m.bz_z(j) + m.bz_thk(j));
    m.i_sep(j) = m.iseptic;
  }
}

// Defaults of the values still missing in the final profile.
void default_layers(Model& m, int j) {
  const char group = m.hydgrp(j)[0];
  for (int k = 1; k <= m.sol_nly(j); ++k) {
    if (m.sol_k(k, j) <= 0) m.sol_k(k, j) = group_conductivity(group);
    if (m.sol_bd(k, j) <= 1e-6f) m.sol_bd(k, j) = 1.3f;
    if (m.sol_bd(k, j) > 2) m.sol_bd(k, j) = 2.0f;
    if (m.sol_awc(k, j) <= 0) m.sol_awc(k, j) = 0.005f;
    if (m.sol_cal(k, j) <= 1e-6f) m.sol_cal(k, j) = 2.8f;
    if (m.sol_ph(k, j) <= 1e-6f) m.sol_ph(k, j) = 6.5f;
  }
}

}  // namespace

real estimate_ksat(real perc_clay) {
  const double xc = 100.0 - perc_clay;
  return static_cast<real>(1.0 + 12.7 * xc / (xc + std::exp(11.45 - 0.097 * xc)));
}

void layersplit(Model& m, real dep_new) {
  const int j = m.ihru;
  const int n = m.sol_nly(j);
  m.iseptic = 2;
  if (n < 2) return;
  for (int k = 2; k <= n; ++k) {
    if (std::abs(dep_new - m.sol_z(k, j)) < 10) {
      m.sol_z(k, j) = dep_new;
      m.iseptic = k;
      return;
    }
    if (dep_new < m.sol_z(k, j)) {
      require_room(m.io.hru_sol, n + 1, m.sol_z.extent(1), "soil layer");
      m.sol_nly(j) = n + 1;
      move_down(m, kSplitMoved, j, n + 1, k + 1);
      m.sol_z(k, j) = dep_new;
      m.iseptic = k;
      return;
    }
    m.iseptic = k + 1;
  }
}

void readsol(Model& m) {
  const int j = m.ihru;
  TextReader& in = m.io.hru_sol;
  CloseOnExit closing(in);

  in.skip();
  in.fixed("(12x,a16)", m.snam(j));
  in.fixed("(24x,a1)", m.hydgrp(j));
  in.fixed("(28x,f12.2)", m.sol_zmx(j));
  in.fixed("(51x,f5.3)", m.anion_excl(j));
  in.fixed("(33x,f5.3)", m.sol_crk(j));
  in.skip();
  const int nly = read_depths(m, in, j);
  m.sol_nly(j) = nly;

  in.fixed(kLayerRow, items(&m.sol_bd(1, j), nly));
  in.fixed(kLayerRow, items(&m.sol_awc(1, j), nly));
  in.fixed(kLayerRow, items(&m.sol_k(1, j), nly));
  in.fixed(kLayerRow, items(&m.sol_cbn(1, j), nly));
  in.fixed(kLayerRow, items(&m.sol_clay(1, j), nly));
  in.fixed(kLayerRow, items(&m.sol_silt(1, j), nly));
  in.fixed(kLayerRow, items(&m.sol_sand(1, j), nly));
  in.fixed(kLayerRow, items(&m.sol_rock(1, j), nly));
  in.fixed(kLayerRow, m.sol_alb(j));
  in.fixed(kLayerRow, m.usle_k(j));
  // Electrical conductivity, calcium carbonate and pH may be left out.
  if (in.fixed_opt(kLayerRow, items(&m.sol_ec(1, j), nly)) &&
      in.fixed_opt(kLayerRow, items(&m.sol_cal(1, j), nly)))
    in.fixed_opt(kLayerRow, items(&m.sol_ph(1, j), nly));

  limit_layers(m, j, nly);
  add_top_layer(m, in, j);

  // Projection runs estimate the conductivity of layers that have none
  // from their clay content.
  if (m.isproj == 2)
    for (int k = 1; k <= m.sol_nly(j); ++k)
      if (m.sol_k(k, j) <= 0) m.sol_k(k, j) = estimate_ksat(m.sol_clay(k, j));

  limit_rooting_depth(m, j);
  split_at_biozone(m, j);

  if (m.sol_alb(j) < 0.1f) m.sol_alb(j) = 0.1f;
  if (m.anion_excl(j) <= 1e-6f) m.anion_excl(j) = m.anion_excl_bsn;
  if (m.anion_excl(j) >= 1) m.anion_excl(j) = 0.99f;
  if (m.rsdin(j) > 0) m.sol_rsd(1, j) = m.rsdin(j);
  default_layers(m, j);
}

}  // namespace ws

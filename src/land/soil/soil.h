// Soil nutrient cycles of one HRU: the pieces that the soil-carbon models
// share with the nitrogen routines of the HRU chain (declared in
// land/hru_chain.h).
#pragma once

#include "state/model.h"
#include "state/types.h"

namespace ws {

// Denitrification of layer k of HRU j under the temperature factor cdg,
// with void_share the air-filled share of the layer's volume: a wetter
// layer (smaller share) loses more of its nitrate.  Removes the nitrate
// denitrified from sol_no3(k, j) and returns it in wdn (kg N/ha).
void ndenit(Model& m, integer k, integer j, real cdg, real& wdn, real void_share);

// Septic effluent entering the biozone layer of HRU j on a day (mm over
// the HRU): the effluent depth over the drain fields spread over the
// HRU by the fields' share of its area (systems per hectare x field
// area); without a system density the drain field is the whole HRU.
real septic_inflow(const Model& m, integer j);

// Organic nitrogen (kg/ha) added to layer l of HRU j in the pools of the
// soil-carbon model in use, or taken from them when negative: `humus`
// joins the stable humus (the static humus pool; carbon model 1's humus
// nitrogen; carbon model 2's passive humus), `fresh` the fresh organic
// matter (the fresh pool, also carbon model 1's residue nitrogen; carbon
// model 2's metabolic litter, where a residue without mass puts its
// nitrogen).  The static humus and fresh pools follow the model's own.
void add_organic_n(Model& m, integer l, integer j, real humus, real fresh);
// Humus and fresh organic nitrogen (kg/ha) of layer l that add_organic_n
// adds to: what a layer can give up.
struct OrganicN {
  real humus, fresh;
};
OrganicN organic_n_held(const Model& m, integer l, integer j);
// Soil mass of layer k of HRU j (kg/ha), in which carbon model 1 gives
// its humus carbon and nitrogen in percent.
real layer_soil_mass(const Model& m, integer k, integer j);

// Factors of the soil-carbon models (carbon model 2 shares fcgd).
// Water factor of decomposition from field capacity fc, water content wc
// and wilting point pwp (mm of total water): 1 at field capacity and above.
real fwf(real fc, real wc, real pwp);
// Oxygen factor from the air-filled share void_share of a soil of porosity por.
real fof(real void_share, real por);
// Temperature factor of decomposition at xx deg C: 0 at -5 and 50, 1 near 35.
real fcgd(real xx);
// Tillage factor; the stored tillage intensity decays by 2% of the
// relative water content wc / sat each day.
real ftilf(real& tillage, real wc, real sat);
// Carbon saturation content (percent) of a soil of pclay percent clay.
real fcx(real pclay);
// Humus carbon decomposed (kg/ha) from a humus carbon content pcarbon
// (percent) below or above its saturation cx.
real fsol_cdec(real pcarbon, real cx, real cfdec, real tilf, real csf, real sol_cmass);
// Humification coefficient of decomposing residue; 0 at carbon saturation.
real fhc(real pclay, real pcarbon, real cx);
// Carbon:nitrogen ratio of the humus formed from a pool of ratio cnpool,
// lowered by a nitrate concentration yy1 / yy2 above 8 ppm.
real fcnnew(real yy1, real yy2, real cnpool, real yy5);
// Net mineralisation (negative: immobilisation) of a pool decomposing
// poold of its mass poolm at carbon share cc1; limits poold so that the
// immobilisation never exceeds the mineral pool xinorg, and returns the
// decomposed fraction of the pool in dummy.
real fnetmin(real& poold, real r1, real r2, real hc, real& dummy, real poolm, real xinorg, real cc1);

// Area-weighted sum of value(h) over the HRUs h of subbasin s, each by its
// share of the subbasin: the subbasin forms of the sediment routines use
// it for the top layer's pools, bulk density and runoff.
template <class Value>
real subbasin_weighted(const Model& m, integer s, Value value) {
  real sum = 0;
  const integer first = m.hru1(s);
  for (integer h = first; h < first + m.hrutot(s); ++h) sum += value(h) * m.hru_fr(h);
  return sum;
}

}  // namespace ws

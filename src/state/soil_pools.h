// Sums of an HRU's soil nutrient pools that the start-up and the end of
// the run both report.
#pragma once

#include "state/types.h"

namespace ws {

struct Model;

// Organic nitrogen (kg/ha) of the soil profile of HRU j in the pools of
// the soil-carbon model in use: the static humus and fresh organic pools;
// carbon model 1's humus (a content of the layer's soil mass), residue
// and manure; or carbon model 2's litter, microbial biomass and humus.
real profile_organic_n(const Model& m, int j);

}  // namespace ws

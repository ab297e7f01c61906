// Wet-spell statistics of a month shared by the weather-generator and the
// forecast statistics readers.
#pragma once

#include "state/types.h"

namespace ws {

// Probabilities of a wet day after a dry day (p_dry) and after a wet day
// (p_wet), and the month's mean wet days (wet) of a month of mdays days:
// probabilities that cannot describe wet spells follow from the wet days
// instead, otherwise the wet days follow from the probabilities.
inline void wet_spells(real& p_dry, real& p_wet, real& wet, real mdays) {
  if (p_wet <= p_dry || p_dry <= 0) {
    if (wet < 0.1f) wet = 0.1f;
    p_dry = 0.75f * wet / mdays;
    p_wet = p_dry + 0.25f;
  } else {
    wet = mdays * p_dry / (p_dry + 1 - p_wet);
  }
  if (wet <= 0) wet = 0.001f;
}

}  // namespace ws

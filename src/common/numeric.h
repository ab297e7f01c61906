// Small numeric helpers shared across the model.
#pragma once

namespace ws {

// Coefficients x5, x6 of the S-curve y = x / (x + exp(x5 - x6 * x))
// through the points (x3, x1) and (x4, x2).  Returns false, leaving x5 and
// x6 unchanged, when the points admit no such curve (equal abscissas, an
// ordinate outside (0, 1)); the caller warns and keeps a finite value.
bool ascrv(float x1, float x2, float x3, float x4, float& x5, float& x6);

// exp(xx) with the argument held to -20 .. 20, so that the runoff and rain
// formulas built on it never overflow or underflow.
float expo(float xx);

// Temperature correction of a rate given at 20 deg C: r20 x thk^(tmp - 20),
// thk the adjustment factor of the process (about 1.02 to 1.1).
float theta(float r20, float thk, float tmp);

// The factor thk^(tmp - 20) of that correction: rates that share thk and
// the temperature take it once, and r20 x theta_factor(thk, tmp) is the
// very value theta(r20, thk, tmp) gives.
float theta_factor(float thk, float tmp);

// Manning's equation: flow area x1 (m2), hydraulic radius x2 (m),
// roughness x3 and slope x4 (m/m) give the flow rate (m3/s); with x1 = 1
// the flow velocity (m/s).  Used by the channels and the grassed waterways.
float qman(float x1, float x2, float x3, float x4);

}  // namespace ws

// Random-number streams: one uniform generator on integer seeds that live
// in the model state, ten streams per HRU.
#pragma once

namespace ws {

struct Model;

// Uniform number in (0, 1); replaces the seed by its successor
// (minimal-standard multiplicative congruential generator).
float aunif(int& seed);

// One Box-Muller standard normal deviate from two uniform numbers.
float dstn1(float rn1, float rn2);

// Triangular deviate between lo and hi with mode mo, scaled so that its
// mean becomes the mode, kept inside (0, 1); advances seed by one draw.
float atri(float lo, float mo, float hi, int& seed);

// Sets the role map `idg`, the seeds of every HRU (the ten streams and the
// storm generator's time-to-peak stream `itime`) and the previous uniforms,
// cycling the starting points when `igen` is not 0.
void gcycl(Model& m);

}  // namespace ws

// Report accumulators: daily, monthly, yearly and average-annual totals of the watershed, pesticides, HRUs,
// subbasins, reaches, reservoirs and impoundments.
#pragma once

#include "state/types.h"

namespace ws {

struct ReportAccumulators {
  // ---- Watershed totals
  // Watershed totals of the day (by quantity number)
  FixedArray<real, 113> wshddayo{"wshddayo"};
  // Watershed totals of the month
  FixedArray<real, 113> wshdmono{"wshdmono"};
  // Watershed totals of the year
  FixedArray<real, 113> wshdyro{"wshdyro"};
  // Sums of the yearly watershed totals
  FixedArray<real, 113> wshdaao{"wshdaao"};
  // Watershed totals over the forecast period of a forecast run (by quantity number)
  FixedArray<real, 16> fcstaao{"fcstaao"};
  // Per calendar month, sums of eight monthly watershed totals (first index month)
  Array<real, 2> wshd_aamon;
  // Number of printed days simulated in each calendar month
  FixedArray<integer, 12> ndmo{"ndmo"};
  // Average-annual reservoir totals of the watershed: 1 evaporation, 2 seepage, 3 precipitation,
  // 4 inflow, 6 outflow (mm over the watershed); 5 sediment in, 7 sediment out (t/ha)
  FixedArray<real, 7> resdata{"resdata"};

  // ---- Pesticide totals
  // Watershed pesticide totals of the day (first index the simulated pesticide, second the quantity)
  Array<real, 2> wpstdayo;
  // Watershed pesticide totals of the month
  Array<real, 2> wpstmono;
  // Watershed pesticide totals of the year
  Array<real, 2> wpstyro;
  // Sums of the yearly watershed pesticide totals (average annual after the end of the run)
  Array<real, 2> wpstaao;
  // Pesticide loads of each HRU on the day (pesticide, quantity, HRU)
  Array<real, 3> hrupstd;
  // Monthly sums of the daily pesticide loads of each HRU
  Array<real, 3> hrupstm;
  // Yearly sums of the pesticide loads of each HRU
  Array<real, 3> hrupsty;
  // Sums of the yearly pesticide loads of each HRU
  Array<real, 3> hrupsta;

  // ---- HRU, subbasin, reach, reservoir and impoundment totals
  // Monthly sums of the daily values of each HRU (first index quantity)
  Array<real, 2> hrumono;
  // Yearly sums of the values of each HRU
  Array<real, 2> hruyro;
  // Sums of the yearly sums of each HRU
  Array<real, 2> hruaao;
  // Monthly sums of the daily values of each subbasin (first index quantity)
  Array<real, 2> submono;
  // Yearly sums of the values of each subbasin
  Array<real, 2> subyro;
  // Sums of the yearly sums of each subbasin
  Array<real, 2> subaao;
  // Values of each reach on the day (first index quantity, second the reach number)
  Array<real, 2> rchdy;
  // Monthly sums of the daily reach values (in the order of the reach totals)
  Array<real, 2> rchmono;
  // Yearly sums of the values of each reach
  Array<real, 2> rchyro;
  // Sums of the yearly sums of each reach
  Array<real, 2> rchaao;
  // Monthly sums of the daily values of each reservoir (first index quantity)
  Array<real, 2> resoutm;
  // Yearly sums of the values of each reservoir
  Array<real, 2> resouty;
  // Sums of the yearly sums of each reservoir
  Array<real, 2> resouta;
  // Monthly sums of the pond, wetland and pothole values of each HRU (first index quantity)
  Array<real, 2> wtrmon;
  // Yearly sums of the impoundment values of each HRU
  Array<real, 2> wtryr;
  // Sums of the yearly sums of the impoundment values of each HRU
  Array<real, 2> wtraa;
};

}  // namespace ws

// Report steps offered to the run control: the input summaries, the page
// headers, and the daily, monthly, yearly and end-of-run reports; and to
// the land phase: the daily summing of an HRU and the daily HRU and
// subbasin lines.
#pragma once

namespace ws {

struct Model;

// Creates the report side of the run (the line formats and buffers the report writers keep), once
// before the report files are opened.
void open_output(Model& m);
// Run summary and input summary tables, once after the input is read.
void std1(Model& m);
void std2(Model& m);
// Page headers of the report files, once after the weather files are opened.
void headout(Model& m);
// Year heading of the watershed summary, at the start of every year.
void std3(Model& m);
// Daily report step, every printed day before the day is advanced.
void writed(Model& m);
// Day's soil-nutrient line of every HRU ("output.snu").
void soil_write(Model& m);
// Month-end step, every printed day after the day is advanced.
void writem(Model& m);
// Year-end step, called by the month-end step after month 12 or on the
// run's last day.
void writea(Model& m);
// Average-annual reports, once after each run.
void writeaa(Model& m);
// Average-annual pesticide summary, once after each run.
void pestw(Model& m);

// Adds the day of HRU ihru into the watershed, HRU, impoundment,
// pesticide and forecast tables; called for every HRU and day after its
// processes (nothing in the years without output).  A value that is not
// a finite number ends the run (NonFiniteValue, naming the day, the HRU
// and the report column).
void sumv(Model& m);
// After the day's commands of a printed day: ends the run (NonFiniteValue)
// when a monthly sum of a subbasin, a reach or a reservoir is not a finite
// number, which a value of the day not finite made so.  The HRUs' sums are
// checked by sumv.
void check_day_sums(Model& m);
// Daily line of HRU ihru in the HRU report (when it is in the print
// list), with its binary record and, under the second soil-carbon model,
// the carbon lines of HRU 1.  Clears the day's harvest yield.
void hruday(Model& m);
// Daily line of the subbasin of HRU ihru in the subbasin report, with its
// binary record; called after the subbasin's last HRU has been summed.
void subday(Model& m);
// Daily pond, wetland and pothole line of the HRU.
void impndday(Model& m);

}  // namespace ws

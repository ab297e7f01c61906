// Weather routines that are not built yet.
#include "state/model.h"
#include "weather/weather.h"

namespace ws {

// Will open the measured-weather files and read their header lines.
void openwth(Model&) {}
// Will set the day's measured or generated weather of every HRU.
void clicon(Model&) {}
// Will give the air temperature of the HRU at an hour of the day.
float tair(Model&, float, int) { return 0; }

}  // namespace ws

// Weather routines that are not built yet.
#include "state/model.h"
#include "weather/weather.h"

namespace ws {

// Will open the measured-weather files and read their header lines.
void openwth(Model&) {}
// Will set the day's measured or generated weather of every HRU.
void clicon(Model&) {}

}  // namespace ws

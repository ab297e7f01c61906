// A value of the day that the reports sum and that is not a finite number
// (not a number or an infinity): a fault of the simulation, which ends the
// run.  The main program prints the message once and exits non-zero,
// without "fin.fin".
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace ws {

class NonFiniteValue : public std::runtime_error {
 public:
  // `object` names the HRU, subbasin, reach or reservoir ("HRU 4"),
  // `quantity` the report column ("PRECIPmm").
  NonFiniteValue(int year, int day, const std::string& object, const std::string& quantity, double value)
      : std::runtime_error(compose(year, day, object, quantity, value)) {}

 private:
  static std::string compose(int year, int day, const std::string& object, const std::string& quantity,
                             double value) {
    const char* what = std::isnan(value) ? "not a number" : value > 0 ? "+infinity" : "-infinity";
    return "year " + std::to_string(year) + " day " + std::to_string(day) + ", " + object + ": " + quantity +
           " is not a finite number (" + what + ")";
  }
};

}  // namespace ws

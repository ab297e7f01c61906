#include "common/fixed_string.h"

namespace ws {

void caps(char* field, std::size_t n) {
  std::size_t first = 0;
  while (first < n && field[first] == ' ') ++first;
  if (first == 0) {
    // Already left-adjusted, as names mostly are: only the letters change.
    for (std::size_t k = 0; k < n; ++k)
      if (field[k] >= 'A' && field[k] <= 'Z') field[k] = static_cast<char>(field[k] - 'A' + 'a');
    return;
  }
  std::size_t out = 0;
  for (std::size_t k = first; k < n; ++k) {
    char c = field[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    field[out++] = c;
  }
  while (out < n) field[out++] = ' ';
}

}  // namespace ws

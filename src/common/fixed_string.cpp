#include "common/fixed_string.h"

namespace ws {

void caps(char* field, std::size_t n) {
  std::size_t first = 0;
  while (first < n && field[first] == ' ') ++first;
  std::size_t out = 0;
  for (std::size_t k = first; k < n; ++k) {
    char c = field[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    field[out++] = c;
  }
  while (out < n) field[out++] = ' ';
}

}  // namespace ws

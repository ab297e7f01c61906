// Mutations of a project directory for the mutation driver: lines deleted,
// duplicated and swapped, files cut short, numbers replaced by garbage, 0,
// -1, 1e30 and huge integers, bytes flipped, and a few edits aimed at
// known weak spots of the readers.  Every mutation draws from the one
// random engine it is given, so a case is repeated from its seed.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ws::mutation {

namespace fs = std::filesystem;

// A text file as lines, and whether its last line ended with a line feed.
struct TextFile {
  std::vector<std::string> lines;
  bool final_newline = true;
};

inline TextFile read_text(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  const std::string t = s.str();
  TextFile r;
  std::size_t b = 0;
  while (b < t.size()) {
    const std::size_t e = t.find('\n', b);
    if (e == std::string::npos) {
      r.lines.push_back(t.substr(b));
      r.final_newline = false;
      break;
    }
    r.lines.push_back(t.substr(b, e - b));
    b = e + 1;
  }
  return r;
}

inline void write_text(const fs::path& p, const TextFile& f) {
  std::ofstream o(p, std::ios::binary | std::ios::trunc);
  for (std::size_t k = 0; k < f.lines.size(); ++k) {
    o << f.lines[k];
    if (k + 1 < f.lines.size() || f.final_newline) o << '\n';
  }
}

// Replaces line `number` (from 1) of a file; lines beyond the file are added.
inline void set_line(const fs::path& p, std::size_t number, const std::string& text) {
  TextFile f = read_text(p);
  if (f.lines.size() < number) f.lines.resize(number);
  f.lines[number - 1] = text;
  write_text(p, f);
}

inline void insert_line(const fs::path& p, std::size_t before, const std::string& text) {
  TextFile f = read_text(p);
  before = std::min(before, f.lines.size() + 1);
  f.lines.insert(f.lines.begin() + static_cast<long>(before - 1), text);
  write_text(p, f);
}

// Replaces the first number of line `number` by `value`, right-aligned in
// the same columns when it fits, so that fixed-column reads still find it.
inline void set_first_number(const fs::path& p, std::size_t number, const std::string& value) {
  TextFile f = read_text(p);
  if (f.lines.size() < number) return;
  std::string& l = f.lines[number - 1];
  static const std::regex num(R"([-+]?[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?)");
  std::smatch mt;
  if (!std::regex_search(l, mt, num)) return;
  const auto pos = static_cast<std::size_t>(mt.position(0));
  const std::size_t len = static_cast<std::size_t>(mt.length(0));
  if (value.size() <= len) {
    // Keep the number's right edge where it was.
    l.replace(pos, len, std::string(len - value.size(), ' ') + value);
  } else if (pos + len >= value.size()) {
    // Grow leftwards over the blanks before it.
    const std::size_t start = pos + len - value.size();
    l.replace(start, value.size(), value);
  } else {
    l.replace(pos, len, value);
  }
  write_text(p, f);
}

// The values a number is replaced by.
inline const std::vector<std::string>& garbage_values() {
  static const std::vector<std::string> v = {"0",        "-1",         "1e30",        "-1e30",      "99999999",
                                             "2147483647", "-2147483648", "abc",         "1.#QNAN",    "*",
                                             "1e-30",    "0.0",        "9999999999999", "-99999999", "nan"};
  return v;
}

// The text files of a project, sorted so that the choice is repeatable.
inline std::vector<fs::path> project_files(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

template <class T>
const T& pick(const std::vector<T>& v, std::mt19937& rng) {
  return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
}

inline std::size_t below(std::size_t n, std::mt19937& rng) {
  return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

// Lines of the master control file that set the run's length (years, first
// year, first and last day): random mutations leave them alone so that a
// case stays short; structured cases change them on purpose.
inline bool protected_line(const fs::path& file, std::size_t number) {
  return file.filename() == "file.cio" && number >= 8 && number <= 11;
}

// One random mutation of one file of the project; returns what it did.
inline std::string mutate_randomly(const fs::path& dir, std::mt19937& rng) {
  const std::vector<fs::path> files = project_files(dir);
  const fs::path file = pick(files, rng);
  TextFile f = read_text(file);
  const std::string name = file.filename().string();
  if (f.lines.empty()) return name + ": empty, left alone";
  std::size_t k = below(f.lines.size(), rng);
  for (int tries = 0; tries < 8 && protected_line(file, k + 1); ++tries) k = below(f.lines.size(), rng);
  if (protected_line(file, k + 1)) return name + ": run-length line, left alone";
  const std::string where = name + " line " + std::to_string(k + 1);
  switch (below(7, rng)) {
    case 0:
      f.lines.erase(f.lines.begin() + static_cast<long>(k));
      write_text(file, f);
      return where + " deleted";
    case 1:
      f.lines.insert(f.lines.begin() + static_cast<long>(k), f.lines[k]);
      write_text(file, f);
      return where + " duplicated";
    case 2: {
      std::size_t other = below(f.lines.size(), rng);
      if (protected_line(file, other + 1)) other = k;
      std::swap(f.lines[k], f.lines[other]);
      write_text(file, f);
      return where + " swapped with line " + std::to_string(other + 1);
    }
    case 3: {
      // Cut short at a random byte of the line (keeping the lines before).
      f.lines[k] = f.lines[k].substr(0, below(f.lines[k].size() + 1, rng));
      f.lines.resize(k + 1);
      f.final_newline = below(2, rng) == 0;
      write_text(file, f);
      return where + " and the rest cut short";
    }
    case 4:
    case 5: {
      std::string& l = f.lines[k];
      static const std::regex num(R"([-+]?[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?)");
      std::vector<std::pair<std::size_t, std::size_t>> spans;
      for (auto it = std::sregex_iterator(l.begin(), l.end(), num); it != std::sregex_iterator(); ++it)
        spans.emplace_back(static_cast<std::size_t>(it->position(0)), static_cast<std::size_t>(it->length(0)));
      if (spans.empty()) return where + ": no number";
      const auto [pos, len] = pick(spans, rng);
      const std::string value = pick(garbage_values(), rng);
      l.replace(pos, len, value);
      write_text(file, f);
      return where + ": a number replaced by " + value;
    }
    default: {
      std::string& l = f.lines[k];
      if (l.empty()) return where + ": empty line, left alone";
      const std::size_t c = below(l.size(), rng);
      const char bytes[] = {'\0', '\t', '\r', '/', ',', '*', '.', '-', 'x', ' ', '9', '\x7f', '\xff'};
      l[c] = bytes[below(sizeof(bytes), rng)];
      write_text(file, f);
      return where + " column " + std::to_string(c + 1) + ": a byte flipped";
    }
  }
}

// An operation line of a management schedule: month, day, code, first
// integer and the fourth parameter in their columns.
inline std::string operation_line(int month, int day, int code, int first, double amount) {
  char b[128];
  std::snprintf(b, sizeof(b), "%3d%3d %8s %2d %4d %3s %2s %12.5f", month, day, "", code, first, "", "", amount);
  return b;
}

// A structured case: an edit of a project aimed at one weak spot.
struct Structured {
  const char* project;
  const char* what;
  std::function<void(const fs::path&)> edit;
};

inline std::vector<Structured> structured_cases() {
  const char* sw = "small_watershed";
  const char* sub = "small_watershed_subdaily";
  const char* lu = "landscape_units";
  auto cio = [](const fs::path& d) { return d / "file.cio"; };
  return {
      // Management schedules whose end the counting pass and the reader must agree on.
      {sw, "a blank first operation line and a pesticide after it",
       [](const fs::path& d) {
         insert_line(d / "000010001.mgt", 31, operation_line(5, 2, 4, 11, 1.0));
         insert_line(d / "000010001.mgt", 31, "");
       }},
      {sw, "a pesticide operation after two blank lines",
       [](const fs::path& d) {
         TextFile f = read_text(d / "000020002.mgt");
         f.lines.push_back("");
         f.lines.push_back("");
         f.lines.push_back(operation_line(6, 1, 15, 27, 0.5));
         write_text(d / "000020002.mgt", f);
       }},
      {sw, "a soil-chemistry pesticide line whose values go on over the next line",
       [](const fs::path& d) {
         TextFile f = read_text(d / "000010001.chm");
         f.lines.push_back("      2");
         f.lines.push_back("     11   0.0   1.0   0.0");
         write_text(d / "000010001.chm", f);
       }},
      // Reservoir subbasin numbers beyond the watershed.
      {sw, "a reservoir in subbasin 100", [](const fs::path& d) { set_first_number(d / "000030000.res", 2, "100"); }},
      {sw, "a reservoir in subbasin 99999999",
       [](const fs::path& d) { set_first_number(d / "000030000.res", 2, "99999999"); }},
      // HRU counts.
      {sw, "a subbasin of 0 HRUs", [](const fs::path& d) { set_first_number(d / "000010000.sub", 53, "0"); }},
      {sub, "a sub-daily subbasin of 0 HRUs",
       [](const fs::path& d) { set_first_number(d / "000020000.sub", 53, "0"); }},
      {sw, "an HRU count of 99999999",
       [](const fs::path& d) { set_first_number(d / "000010000.sub", 53, "99999999"); }},
      {sw, "an HRU count of 2147483647",
       [](const fs::path& d) { set_first_number(d / "000020000.sub", 53, "2147483647"); }},
      // A routing configuration that ends before its first subbasin, with a land-use update due.
      {sw, "finish first, with a land-use update",
       [](const fs::path& d) { insert_line(d / "fig.fig", 1, "finish         0     0     0     0     0 0.000"); }},
      {sw, "code -1 first, with a land-use update",
       [](const fs::path& d) { insert_line(d / "fig.fig", 1, "finish        -1     0     0     0     0 0.000"); }},
      {sub, "a sub-daily hydrograph number of 999999",
       [](const fs::path& d) {
         TextFile f = read_text(d / "fig.fig");
         f.lines[0].replace(16, 6, "999999");
         write_text(d / "fig.fig", f);
       }},
      // Counts and dates near the largest integer.
      {sw, "NBYR 2147483647", [cio](const fs::path& d) { set_first_number(cio(d), 8, "2147483647"); }},
      {sw, "NBYR 99999999", [cio](const fs::path& d) { set_first_number(cio(d), 8, "99999999"); }},
      {sw, "IGEN 20000000", [cio](const fs::path& d) { set_first_number(cio(d), 13, "20000000"); }},
      {sw, "IGEN 2147483647", [cio](const fs::path& d) { set_first_number(cio(d), 13, "2147483647"); }},
      {sw, "NTGFIL 2147483647", [cio](const fs::path& d) { set_first_number(cio(d), 24, "2147483647"); }},
      {sw, "NRGFIL 2147483647", [cio](const fs::path& d) { set_first_number(cio(d), 20, "2147483647"); }},
      {sw, "a plant number of 99999999",
       [](const fs::path& d) { set_first_number(d / "plant.dat", 1, "99999999"); }},
      {sw, "NSTOT 99999999", [cio](const fs::path& d) { set_first_number(cio(d), 26, "99999999"); }},
      {sw, "NHTOT 99999999", [cio](const fs::path& d) { set_first_number(cio(d), 28, "99999999"); }},
      {sw, "NWTOT 99999999", [cio](const fs::path& d) { set_first_number(cio(d), 30, "99999999"); }},
      {lu, "a landscape-unit subbasin of 99999999 HRUs",
       [](const fs::path& d) { set_first_number(d / "000030000.sub", 53, "99999999"); }},
      // A deleted line of file.cio shifts every name after it.
      {sw, "file.cio without its line 44",
       [cio](const fs::path& d) {
         TextFile f = read_text(cio(d));
         f.lines.erase(f.lines.begin() + 43);
         write_text(cio(d), f);
       }},
      {sw, "a missing soil file", [](const fs::path& d) { fs::remove(d / "000020002.sol"); }},
      {sw, "a missing reach file", [](const fs::path& d) { fs::remove(d / "000010000.rte"); }},
  };
}

}  // namespace ws::mutation

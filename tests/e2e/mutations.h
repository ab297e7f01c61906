// Mutations of a project directory for the mutation driver: lines deleted,
// duplicated and swapped, files cut short, numbers replaced by garbage, 0,
// -1, 1e30, huge integers and other spellings of numbers, bytes flipped,
// long lines, other line ends and encodings, inputs replaced by what is
// not a regular file, and edits aimed at known weak spots of the readers
// (structured cases, grouped by what they aim at).  Every mutation draws
// from the one random engine it is given, so a case is repeated from its
// seed.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <system_error>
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

// Spellings of numbers, valid and not, that a number is replaced by: a
// valid one must read as the input conventions read it, a malformed one
// must end the run naming the file, the line and the text.
inline const std::vector<std::string>& number_spellings() {
  static const std::vector<std::string> v = {
      "1e309", "-1e309", "1e-400", "-0",   "+0",     "0x1A",  "1d3",  "1D-3", "1,5",   "1.5.3",
      "1e",    "1e+",    "--1",    "+-1",  "1-",     ".5",    "5.",   ".",    "-.",    "1E5",
      "inf",   "-Inf",   "NaN",    "1q3",  "1_000",  "3*2",   "0b101", "1.5e3.2", "٣", "1e38"};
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

// ---- Routing structure: the objects the routing configuration defines
// and the numbers that name them.

// The integer field k (0 the code, 1 the output hydrograph, 2 to 4 the
// first three numbers) of a command record, in its six columns.
inline int record_field(const std::string& line, int k) {
  const std::size_t at = 10 + 6 * static_cast<std::size_t>(k);
  if (line.size() <= at) return 0;
  return std::atoi(line.substr(at, 6).c_str());
}

inline void set_record_field(std::string& line, int k, int value) {
  const std::size_t at = 10 + 6 * static_cast<std::size_t>(k);
  if (line.size() < at + 6) line.resize(at + 6, ' ');
  char b[16];
  std::snprintf(b, sizeof(b), "%6d", value);
  line.replace(at, 6, b);
}

// Sets field k of the command record on line `number` of the routing configuration.
inline void set_command_field(const fs::path& fig, std::size_t number, int k, int value) {
  TextFile f = read_text(fig);
  if (f.lines.size() < number) return;
  set_record_field(f.lines[number - 1], k, value);
  write_text(fig, f);
}

// The command records of the routing configuration up to its finish
// record: index of the line, code and the lines of each kind.
struct Commands {
  struct Entry {
    std::size_t line;  // 0-based
    int code;
  };
  std::vector<Entry> all;
  int count(int code) const {
    return static_cast<int>(std::count_if(all.begin(), all.end(), [code](const Entry& e) { return e.code == code; }));
  }
  std::vector<Entry> of(int code) const {
    std::vector<Entry> r;
    for (const Entry& e : all)
      if (e.code == code) r.push_back(e);
    return r;
  }
};

inline Commands commands_of(const TextFile& fig) {
  Commands c;
  for (std::size_t k = 0; k < fig.lines.size(); ++k) {
    const std::string& l = fig.lines[k];
    if (!l.empty() && l[0] == '*') continue;
    const int code = record_field(l, 0);
    if (code <= 0) break;
    c.all.push_back({k, code});
    // Codes followed by a line of names or parameters.
    if (code <= 4 || (code >= 6 && code <= 11) || code == 13 || code == 14 || code == 17) ++k;
  }
  return c;
}

// One edit of the routing structure of the project's "fig.fig": a subbasin
// read twice (and so another never), a subbasin command deleted, or a
// number that names a subbasin, reach, reservoir or routing unit set just
// past the objects the configuration defines (or far beyond them).
inline std::string mutate_routing_structure(const fs::path& dir, std::mt19937& rng) {
  const fs::path path = dir / "fig.fig";
  TextFile fig = read_text(path);
  const Commands c = commands_of(fig);
  const int subbasins = c.count(1), reservoirs = c.count(3), units = c.count(17), reaches = c.count(2);
  const int past = below(4, rng) == 0 ? 9 : 1;  // just past, or well beyond
  auto edit = [&](const Commands::Entry& e, int field, int value, const char* what) {
    set_record_field(fig.lines[e.line], field, value);
    write_text(path, fig);
    return std::string("fig.fig line ") + std::to_string(e.line + 1) + ": " + what + " " + std::to_string(value);
  };
  switch (below(7, rng)) {
    case 0: {
      const std::vector<Commands::Entry> s = c.of(1);
      if (s.size() < 2) break;
      const Commands::Entry& a = pick(s, rng);
      const int other = record_field(fig.lines[pick(s, rng).line], 2);
      return edit(a, 2, other, "a subbasin command reads a subbasin another reads too:");
    }
    case 1: {
      const std::vector<Commands::Entry> s = c.of(1);
      if (s.empty()) break;
      const std::size_t line = pick(s, rng).line;
      fig.lines.erase(fig.lines.begin() + static_cast<long>(line), fig.lines.begin() + static_cast<long>(line) + 2);
      write_text(path, fig);
      return "fig.fig line " + std::to_string(line + 1) + ": a subbasin command deleted";
    }
    case 2:
      if (c.of(1).empty()) break;
      return edit(pick(c.of(1), rng), 2, subbasins + past, "subbasin number");
    case 3:
      if (c.of(2).empty()) break;
      return edit(pick(c.of(2), rng), 2, subbasins + past, "reach number");
    case 4: {
      if (c.of(4).empty()) break;
      // The source (first number) or the destination (third) of a transfer.
      const bool destination = below(2, rng) == 0;
      return edit(pick(c.of(4), rng), destination ? 4 : 2, reaches + past,
                  destination ? "transfer destination" : "transfer source");
    }
    case 5: {
      if (c.of(3).empty()) break;
      if (below(2, rng) == 0) return edit(pick(c.of(3), rng), 2, reservoirs + past, "reservoir number");
      // The subbasin of a reservoir file (line 2).
      const std::string& names = fig.lines[pick(c.of(3), rng).line + 1];
      if (names.size() < 11) break;
      std::string res = names.substr(10, 13);
      res.erase(res.find_last_not_of(' ') + 1);
      for (char& ch : res) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (!fs::exists(dir / res)) break;
      set_first_number(dir / res, 2, std::to_string(subbasins + past));
      return res + " line 2: the reservoir's subbasin " + std::to_string(subbasins + past);
    }
    default: {
      if (!c.of(17).empty() && below(2, rng) == 0)
        return below(2, rng) == 0 ? edit(pick(c.of(17), rng), 2, units + past, "routing unit")
                                  : edit(pick(c.of(17), rng), 3, subbasins + past, "routing unit's subbasin");
      if (c.of(18).empty()) break;
      return below(2, rng) == 0 ? edit(pick(c.of(18), rng), 2, units + past, "landscape routing unit")
                                : edit(pick(c.of(18), rng), 4, subbasins + past, "landscape routing subbasin");
    }
  }
  return "fig.fig: no routing-structure edit fits, left alone";
}

// Replaces a file of the project by something that is not a regular file:
// a directory, a dangling link, a link to a device or a named pipe.
// Returns what it put there.
inline std::string replace_by_special(const fs::path& file, int kind) {
  fs::remove(file);
  switch (kind) {
    case 0:
      fs::create_directory(file);
      return "a directory";
    case 1:
      fs::create_symlink(file.parent_path() / "no_such_file", file);
      return "a dangling link";
    case 2:
      fs::create_symlink("/dev/zero", file);
      return "a link to /dev/zero";
    case 3:
      fs::create_symlink("/dev/urandom", file);
      return "a link to /dev/urandom";
    default:
      ::mkfifo(file.c_str(), 0600);
      return "a named pipe";
  }
}
constexpr int kSpecialKinds = 5;

// Whole-file rewrites: line ends of CR alone or CR LF, a UTF-8 byte-order
// mark, UTF-16 (each byte followed by a zero) or Latin-1 bytes.
inline std::string reencode(const fs::path& file, int kind) {
  std::ifstream f(file, std::ios::binary);
  std::ostringstream buf;
  buf << f.rdbuf();
  const std::string t = buf.str();
  std::string out;
  const char* what = "";
  switch (kind) {
    case 0:
      what = "CR-only line ends";
      for (char c : t) out += c == '\n' ? '\r' : c;
      break;
    case 1:
      what = "CR LF line ends";
      for (char c : t) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
      break;
    case 2:
      what = "a UTF-8 byte-order mark";
      out = "\xEF\xBB\xBF" + t;
      break;
    case 3:
      what = "UTF-16";
      out = "\xFF\xFE";
      for (char c : t) out += std::string(1, c) + '\0';
      break;
    default:
      what = "Latin-1 letters in its blanks";
      out = t;
      for (std::size_t k = 0; k < out.size(); k += 97)
        if (out[k] == ' ') out[k] = '\xE9';
      break;
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
  return what;
}
constexpr int kEncodings = 5;

// Lines of a measured-weather file (precipitation, temperature) from its
// fifth on, the records.
inline bool weather_file(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".pcp" || ext == ".tmp";
}

// One random mutation of one file of the project; returns what it did.
// Most are edits of one line; some rewrite or replace the whole file.
inline std::string mutate_randomly(const fs::path& dir, std::mt19937& rng) {
  if (below(8, rng) == 0) return mutate_routing_structure(dir, rng);
  const std::vector<fs::path> files = project_files(dir);
  const fs::path file = pick(files, rng);
  TextFile f = read_text(file);
  const std::string name = file.filename().string();
  if (f.lines.empty()) return name + ": empty, left alone";
  std::size_t k = below(f.lines.size(), rng);
  for (int tries = 0; tries < 8 && protected_line(file, k + 1); ++tries) k = below(f.lines.size(), rng);
  if (protected_line(file, k + 1)) return name + ": run-length line, left alone";
  const std::string where = name + " line " + std::to_string(k + 1);
  switch (below(12, rng)) {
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
    case 6: {
      std::string& l = f.lines[k];
      if (l.empty()) return where + ": empty line, left alone";
      const std::size_t c = below(l.size(), rng);
      const char bytes[] = {'\0', '\t', '\r', '/', ',', '*', '.', '-', 'x', ' ', '9', '\x7f', '\xff'};
      l[c] = bytes[below(sizeof(bytes), rng)];
      write_text(file, f);
      return where + " column " + std::to_string(c + 1) + ": a byte flipped";
    }
    case 7: {
      std::string& l = f.lines[k];
      static const std::regex num(R"([-+]?[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?)");
      std::smatch mt;
      if (!std::regex_search(l, mt, num)) return where + ": no number";
      const std::string value = pick(number_spellings(), rng);
      l.replace(static_cast<std::size_t>(mt.position(0)), static_cast<std::size_t>(mt.length(0)), value);
      write_text(file, f);
      return where + ": its first number spelt " + value;
    }
    case 8: {
      // A long line: the line's own text repeated, or blanks or digits after it.
      const std::size_t length = std::size_t{1} << (10 + below(11, rng));
      std::string& l = f.lines[k];
      const char fill = "  9x"[below(4, rng)];
      l.resize(std::max(l.size(), length), fill);
      write_text(file, f);
      return where + " made " + std::to_string(l.size()) + " characters long";
    }
    case 9:
      return name + ": " + reencode(file, static_cast<int>(below(kEncodings, rng)));
    case 10: {
      // Records of a weather file out of order (or another file's line moved).
      if (weather_file(file) && f.lines.size() > 6) k = 4 + below(f.lines.size() - 4, rng);
      const std::size_t other = std::min(f.lines.size() - 1, k + 1 + below(3, rng));
      if (protected_line(file, other + 1) || protected_line(file, k + 1)) return where + ": run-length line, left alone";
      std::swap(f.lines[k], f.lines[other]);
      write_text(file, f);
      return name + " lines " + std::to_string(k + 1) + " and " + std::to_string(other + 1) + " swapped";
    }
    default:
      return name + " replaced by " + replace_by_special(file, static_cast<int>(below(kSpecialKinds, rng)));
  }
}

// An operation line of a management schedule: month, day, code, first
// integer and the fourth parameter in their columns.
inline std::string operation_line(int month, int day, int code, int first, double amount) {
  char b[128];
  std::snprintf(b, sizeof(b), "%3d%3d %8s %2d %4d %3s %2s %12.5f", month, day, "", code, first, "", "", amount);
  return b;
}

// A structured case: an edit of a project aimed at one weak spot.  With
// `refused` given, the run must end with a message holding that text (the
// file and line of the value, say); otherwise any sound outcome passes.
struct Structured {
  const char* project;
  std::string what;
  std::function<void(const fs::path&)> edit;
  const char* refused = nullptr;
  // Run by the coupled program, with the project's bin/ first on PATH;
  // `warned`, when given, is what its standard output must hold.
  bool coupled = false;
  const char* warned = nullptr;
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
      // The routing structure: each subbasin read once, every number one
      // of the objects the configuration defines.
      {sw, "subbasin 2 read twice, subbasin 3 never",
       [](const fs::path& d) { set_command_field(d / "fig.fig", 5, 2, 2); }, "fig.fig, line 5: subbasin 2"},
      {sw, "the command of subbasin 3 deleted, a reservoir in subbasin 3",
       [](const fs::path& d) {
         TextFile f = read_text(d / "fig.fig");
         f.lines.erase(f.lines.begin() + 4, f.lines.begin() + 6);
         write_text(d / "fig.fig", f);
       },
       "fig.fig, line 15: hydrograph 3 is written by none"},
      {sw, "a reservoir in subbasin 4 of 3", [](const fs::path& d) { set_first_number(d / "000030000.res", 2, "4"); },
       "000030000.res, line 2"},
      {sw, "a reservoir in subbasin 5 of 3", [](const fs::path& d) { set_first_number(d / "000030000.res", 2, "5"); },
       "000030000.res, line 2"},
      {sw, "a transfer to reach 4 of 3", [](const fs::path& d) { set_command_field(d / "fig.fig", 11, 4, 4); },
       "fig.fig, line 11: destination reach 4"},
      {sw, "a transfer to reach 9 of 3", [](const fs::path& d) { set_command_field(d / "fig.fig", 11, 4, 9); },
       "fig.fig, line 11: destination reach 9"},
      {sw, "a transfer to reach 99", [](const fs::path& d) { set_command_field(d / "fig.fig", 11, 4, 99); },
       "fig.fig, line 11: destination reach 99"},
      {sw, "a transfer from reach 4 of 3", [](const fs::path& d) { set_command_field(d / "fig.fig", 11, 2, 4); },
       "fig.fig, line 11: source reach 4"},
      {sw, "reach 4 of 3", [](const fs::path& d) { set_command_field(d / "fig.fig", 9, 2, 4); },
       "fig.fig, line 9: reach number 4"},
      {sw, "reservoir 2 of 1", [](const fs::path& d) { set_command_field(d / "fig.fig", 23, 2, 2); },
       "fig.fig, line 23: reservoir number 2"},
      {lu, "routing unit 6 of 5", [](const fs::path& d) { set_command_field(d / "fig.fig", 19, 2, 6); },
       "fig.fig, line 19: routing unit 6"},
      {lu, "landscape routing onto unit 6 of 5", [](const fs::path& d) { set_command_field(d / "fig.fig", 11, 2, 6); },
       "fig.fig, line 11: routing unit 6"},
      {lu, "a routing unit of subbasin 4 of 3", [](const fs::path& d) { set_command_field(d / "fig.fig", 19, 3, 4); },
       "fig.fig, line 19: subbasin number 4"},
      // Messages that name the line that gives or names the value.
      {sw, "precipitation gage 2 of NRTOT 1", [cio](const fs::path& d) { set_first_number(cio(d), 19, "1"); },
       "000020000.sub, line 7: precipitation gage 2"},
      {sw, "temperature gage 2 of NTTOT 1", [cio](const fs::path& d) { set_first_number(cio(d), 23, "1"); },
       "000020000.sub, line 8: temperature gage 2"},
      {sw, "a save file in a missing folder",
       [](const fs::path& d) {
         TextFile f = read_text(d / "fig.fig");
         f.lines[25] = "          sub/w.dat";
         write_text(d / "fig.fig", f);
       },
       "fig.fig, line 26: the save file cannot be created: its folder sub does not exist"},
      {sw, "a missing land-use update file, with the update in the run",
       [cio](const fs::path& d) {
         set_first_number(cio(d), 8, "2");
         fs::remove(d / "lu2002.dat");
       },
       "lup.dat, line 1"},
      {sw, "a missing forecast file",
       [cio](const fs::path& d) {
         set_first_number(cio(d), 31, "2001");
         set_first_number(cio(d), 32, "200");
         TextFile f = read_text(cio(d));
         f.lines[44] = "fcst.dat         | FCSTFILE";
         write_text(cio(d), f);
       },
       "file.cio, line 45"},
      {sw, "a missing potential-evapotranspiration file",
       [](const fs::path& d) {
         TextFile f = read_text(d / "basins.bsn");
         f.lines[11] = "pet.dat             | PETFILE";
         write_text(d / "basins.bsn", f);
       },
       "basins.bsn, line 12"},
  };
}

// Inputs that are not regular files, each kind in place of a file named by
// file.cio, by the routing configuration and by a subbasin file, and in
// place of file.cio itself.
inline std::vector<Structured> file_kind_cases() {
  static const char* const kKinds[] = {"a directory", "a dangling link", "a link to /dev/zero",
                                       "a link to /dev/urandom", "a named pipe"};
  struct Target {
    const char* project;
    const char* file;
    const char* named_at;  // the line that names it, as the message gives it
  };
  static const Target kTargets[] = {{"small_watershed", "plant.dat", "file.cio, line 49"},
                                    {"small_watershed", "pcp1.pcp", "file.cio, line 35"},
                                    {"small_watershed", "000020000.sub", "fig.fig, line"},
                                    {"small_watershed", "000010002.sol", "000010000.sub, line"},
                                    {"small_watershed", "atmo.dat", "file.cio, line 73"},
                                    {"small_watershed_subdaily", "000020000.rib", "000020000.pnd, line"},
                                    {"small_watershed", "file.cio", "file.cio"}};
  std::vector<Structured> cases;
  for (const Target& t : kTargets) {
    for (int kind = 0; kind < kSpecialKinds; ++kind) {
      const std::string file = t.file;
      cases.push_back({t.project, file + " replaced by " + kKinds[kind],
                       [file, kind](const fs::path& d) { replace_by_special(d / file, kind); },
                       t.named_at});
    }
  }
  return cases;
}

// Values no watershed can have, and run periods and dates that are no
// days: each must be refused naming the file, the line and the value.
inline std::vector<Structured> impossible_value_cases() {
  const char* sw = "small_watershed";
  auto cio = [](const fs::path& d) { return d / "file.cio"; };
  return {
      {sw, "a negative subbasin area", [](const fs::path& d) { set_first_number(d / "000010000.sub", 2, "-12.0"); },
       "000010000.sub, line 2: a negative subbasin area"},
      {sw, "an HRU fraction above 1", [](const fs::path& d) { set_first_number(d / "000010001.hru", 2, "1.5"); },
       "000010001.hru, line 2:"},
      {sw, "a negative HRU fraction", [](const fs::path& d) { set_first_number(d / "000010002.hru", 2, "-0.2"); },
       "000010002.hru, line 2:"},
      {"landscape_units", "a deep-recharge fraction of 2147483647",
       [](const fs::path& d) { set_first_number(d / "000010002.gw", 9, "2147483647"); }, "000010002.gw, line 9:"},
      {sw, "a negative reach length", [](const fs::path& d) { set_first_number(d / "000010000.rte", 5, "-6.2"); },
       "000010000.rte, line 5:"},
      {sw, "a negative reach width", [](const fs::path& d) { set_first_number(d / "000020000.rte", 2, "-6.0"); },
       "000020000.rte, line 2:"},
      {sw, "a negative tributary length",
       [](const fs::path& d) { set_first_number(d / "000010000.sub", 25, "-4.5"); }, "000010000.sub, line 25:"},
      {sw, "a negative tributary width",
       [](const fs::path& d) { set_first_number(d / "000010000.sub", 27, "-3.0"); }, "000010000.sub, line 27:"},
      {sw, "a Manning's n of 1e19 for overland flow",
       [](const fs::path& d) { set_first_number(d / "000010001.hru", 5, "1e19"); }, "000010001.hru, line 5:"},
      {sw, "a Manning's n of 5 in the main channel",
       [](const fs::path& d) { set_first_number(d / "000010000.rte", 6, "5.0"); }, "000010000.rte, line 6:"},
      {sw, "a Manning's n of 2 in the tributaries",
       [](const fs::path& d) { set_first_number(d / "000010000.sub", 29, "2.0"); }, "000010000.sub, line 29:"},
      {sw, "NBYR 0", [cio](const fs::path& d) { set_first_number(cio(d), 8, "0"); }, "file.cio, line 8:"},
      {sw, "NBYR -1", [cio](const fs::path& d) { set_first_number(cio(d), 8, "-1"); }, "file.cio, line 8:"},
      {sw, "IDAF 367", [cio](const fs::path& d) { set_first_number(cio(d), 10, "367"); }, "file.cio, line 10:"},
      {sw, "IDAF -5", [cio](const fs::path& d) { set_first_number(cio(d), 10, "-5"); }, "file.cio, line 10:"},
      {sw, "IDAL 400", [cio](const fs::path& d) { set_first_number(cio(d), 11, "400"); }, "file.cio, line 11:"},
      {sw, "IDAL 366 in a common year", [cio](const fs::path& d) { set_first_number(cio(d), 11, "366"); },
       "file.cio, line 11:"},
      {sw, "a one-year run ending before it starts",
       [cio](const fs::path& d) {
         set_first_number(cio(d), 10, "200");
         set_first_number(cio(d), 11, "100");
       },
       "file.cio, line 11:"},
      {sw, "a leap day in a leap year", [cio](const fs::path& d) {
         set_first_number(cio(d), 9, "2004");
         set_first_number(cio(d), 11, "366");
       }},
      {sw, "an operation on 13/1", [](const fs::path& d) { insert_line(d / "000010001.mgt", 31, operation_line(13, 1, 6, 9, 0)); },
       "000010001.mgt, line 31:"},
      {sw, "an operation on 2/30", [](const fs::path& d) { insert_line(d / "000010001.mgt", 31, operation_line(2, 30, 6, 9, 0)); },
       "000010001.mgt, line 31:"},
      {sw, "an operation on 12/32", [](const fs::path& d) { insert_line(d / "000010001.mgt", 31, operation_line(12, 32, 6, 9, 0)); },
       "000010001.mgt, line 31:"},
      {sw, "an operation on 2/29", [](const fs::path& d) { insert_line(d / "000010001.mgt", 31, operation_line(2, 29, 6, 9, 0)); }},
      {sw, "two operations out of order",
       [](const fs::path& d) {
         TextFile f = read_text(d / "000010001.mgt");
         std::swap(f.lines[30], f.lines[32]);
         write_text(d / "000010001.mgt", f);
       }},
  };
}

// Replaces number `index` (from 0) of line `number` of a file by `value`,
// keeping the numbers around it; for records read in free format.
inline void set_nth_number(const fs::path& p, std::size_t number, std::size_t index, const std::string& value) {
  TextFile f = read_text(p);
  if (f.lines.size() < number) return;
  std::string& l = f.lines[number - 1];
  static const std::regex num(R"([-+]?[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?)");
  std::size_t k = 0;
  for (auto it = std::sregex_iterator(l.begin(), l.end(), num); it != std::sregex_iterator(); ++it, ++k) {
    if (k != index) continue;
    l.replace(static_cast<std::size_t>(it->position(0)), static_cast<std::size_t>(it->length(0)), value);
    break;
  }
  write_text(p, f);
}

// A conservation-practice line: month, day, year, code, and the real
// parameters 3 to 8 in their columns.
inline std::string practice_line(int month, int day, int year, int code, double r3, double r4, double r5,
                                 double r6) {
  char b[128];
  std::snprintf(b, sizeof(b), " %2d %2d     %4d %2d %4d %3d %6.2f %12.5f %6.2f %11.5f", month, day, year, code, 1, 0,
                r3, r4, r5, r6);
  return b;
}

// Value ranges and dates that no process is defined on, in the reservoir,
// practice, land-use update, subbasin, management, tillage and
// point-source files: each must be refused at the line that gives it.
inline std::vector<Structured> range_and_date_cases() {
  const char* sw = "small_watershed";
  const char* sub = "small_watershed_subdaily";
  const char* lu = "landscape_units";
  auto res = [](const fs::path& d) { return d / "000030000.res"; };
  auto ops = [](const fs::path& d) { return d / "000020001.ops"; };
  auto cio = [](const fs::path& d) { return d / "file.cio"; };
  // The example's land-use update record of 2002, on another month and day.
  auto lup = [](int month, int day) {
    char b[64];
    std::snprintf(b, sizeof(b), "    1%5d%5d 2002 lu2002.dat", month, day);
    return std::string(b);
  };
  return {
      // The weir's sub-steps: at most one a minute.
      {sw, "a weir of 2147483647 sub-steps a day",
       [res](const fs::path& d) {
         set_first_number(res(d), 14, "5");
         set_first_number(res(d), 41, "2147483647");
       },
       "000030000.res, line 41:"},
      {sub, "a weir of 100000 sub-steps a day",
       [res](const fs::path& d) {
         set_first_number(res(d), 14, "5");
         set_first_number(res(d), 41, "100000");
       },
       "000030000.res, line 41:"},
      // Lake volumes and areas: never negative, never beyond any lake's.
      {sw, "an initial lake volume of -100", [res](const fs::path& d) { set_first_number(res(d), 9, "-100.0"); },
       "000030000.res, line 9:"},
      {lu, "an emergency volume of -180", [res](const fs::path& d) { set_first_number(res(d), 6, "-180.0"); },
       "000030000.res, line 6:"},
      {sw, "a principal area of -35", [res](const fs::path& d) { set_first_number(res(d), 7, "-35.0"); },
       "000030000.res, line 7:"},
      {sw, "a principal area of 1e30 ha", [res](const fs::path& d) { set_first_number(res(d), 7, "1e30"); },
       "000030000.res, line 7:"},
      // Conservation practices: their dates and the values their formulas need.
      {sw, "a grassed waterway without a width",
       [ops](const fs::path& d) { insert_line(ops(d), 3, practice_line(6, 1, 2001, 7, 0.3, 0.01, 0.5, 0)); },
       "000020001.ops, line 3:"},
      {lu, "a terrace slope length of -1",
       [ops](const fs::path& d) { insert_line(ops(d), 3, practice_line(6, 1, 2001, 1, 0, 0.6, 72, -1)); },
       "000020001.ops, line 3:"},
      {sw, "a practice on 13/1",
       [ops](const fs::path& d) { insert_line(ops(d), 3, practice_line(13, 1, 2001, 3, 0, 70, 0.8, 0)); },
       "000020001.ops, line 3:"},
      {sub, "a practice on 2/30",
       [ops](const fs::path& d) { insert_line(ops(d), 3, practice_line(2, 30, 2001, 3, 0, 70, 0.8, 0)); },
       "000020001.ops, line 3:"},
      {sw, "a practice on 0/0",
       [ops](const fs::path& d) { insert_line(ops(d), 3, practice_line(0, 0, 2001, 6, 0, 80, 0, 0)); },
       "000020001.ops, line 3:"},
      {sw, "a practice on 2/29", [ops](const fs::path& d) {
         insert_line(ops(d), 3, practice_line(2, 29, 2001, 3, 0, 70, 0.8, 0));
       }},
      // Land-use updates: the HRU file's fractions and the calendar's dates.
      {sw, "a land-use update fraction of 5",
       [cio](const fs::path& d) {
         set_first_number(cio(d), 8, "2");
         set_nth_number(d / "lu2002.dat", 2, 1, "5.0000");
       },
       "lu2002.dat, line 2:"},
      {sw, "a land-use update fraction of 1e30",
       [cio](const fs::path& d) {
         set_first_number(cio(d), 8, "2");
         set_nth_number(d / "lu2002.dat", 5, 1, "1e30");
       },
       "lu2002.dat, line 5:"},
      {sw, "a land-use update on 13/1", [lup](const fs::path& d) { set_line(d / "lup.dat", 1, lup(13, 1)); },
       "lup.dat, line 1:"},
      {sw, "a land-use update on 0/1", [lup](const fs::path& d) { set_line(d / "lup.dat", 1, lup(0, 1)); },
       "lup.dat, line 1:"},
      {sub, "a land-use update on 7/99", [lup](const fs::path& d) { set_line(d / "lup.dat", 1, lup(7, 99)); },
       "lup.dat, line 1:"},
      {sw, "a land-use update on 2/30", [lup](const fs::path& d) { set_line(d / "lup.dat", 1, lup(2, 30)); },
       "lup.dat, line 1:"},
      // Elevation bands beyond the subbasin's area.
      {sw, "four elevation bands of half the area",
       [](const fs::path& d) { set_line(d / "000010000.sub", 18, "     0.5     0.5     0.5     0.5"); },
       "000010000.sub, line 18:"},
      {lu, "an elevation band of 1e30 of the area",
       [](const fs::path& d) { set_line(d / "000020000.sub", 18, "    1e30"); }, "000020000.sub, line 18:"},
      {sw, "a negative elevation band",
       [](const fs::path& d) { set_line(d / "000030000.sub", 18, "     1.2    -0.2"); }, "000030000.sub, line 18:"},
      // Values beyond the range the processes are defined on.
      {sw, "a biological mixing efficiency of 1e30",
       [](const fs::path& d) { set_first_number(d / "000010001.mgt", 10, "1e30"); }, "000010001.mgt, line 10:"},
      {sw, "a tillage mixing efficiency of 1e30",
       [](const fs::path& d) {
         TextFile f = read_text(d / "till.dat");
         f.lines[1].replace(23, 8, "    1e30");
         write_text(d / "till.dat", f);
       },
       "till.dat, line 2:"},
      {sw, "a temperature lapse rate of 1e6 deg C/km",
       [](const fs::path& d) { set_first_number(d / "000020000.sub", 22, "1e6"); }, "000020000.sub, line 22:"},
      {sub, "a point-source flow of 3e38 m3 a day",
       [](const fs::path& d) { set_nth_number(d / "ps1mon.dat", 8, 2, "3e38"); }, "ps1mon.dat, line 8:"},
      {sw, "a constant point-source flow of 3e38 m3 a day",
       [](const fs::path& d) { set_nth_number(d / "pscnst.dat", 7, 0, "3e38"); }, "pscnst.dat, line 7:"},
  };
}

// Weather records out of order: a day missing, doubled, swapped or dated
// in another year, in daily and sub-daily precipitation and temperature.
inline std::vector<Structured> dated_record_cases() {
  auto edit = [](const char* file, std::size_t line, int how) {
    return [file, line, how](const fs::path& d) {
      TextFile f = read_text(d / file);
      std::vector<std::string>& l = f.lines;
      switch (how) {
        case 0: l.erase(l.begin() + static_cast<long>(line - 1)); break;
        case 1: l.insert(l.begin() + static_cast<long>(line - 1), l[line - 1]); break;
        case 2: std::swap(l[line - 1], l[line]); break;
        default: l[line - 1].replace(0, 4, "2002"); break;
      }
      write_text(d / file, f);
    };
  };
  const char* dated = "the record is dated other than the day being read";
  return {
      {"small_watershed", "day 40 of the rain missing", edit("pcp1.pcp", 4 + 40, 0), dated},
      {"small_watershed", "day 40 of the rain doubled", edit("pcp1.pcp", 4 + 40, 1), dated},
      {"small_watershed", "days 40 and 41 of the temperature swapped", edit("tmp1.tmp", 4 + 40, 2), dated},
      {"landscape_units", "day 100 of the temperature dated 2002", edit("tmp1.tmp", 4 + 100, 3), dated},
      // Sub-daily: a step record of the file's 500th line moved or doubled.
      {"small_watershed_subdaily", "a sub-daily rain record doubled", edit("pcp1.pcp", 500, 1), dated},
      {"small_watershed_subdaily", "a sub-daily rain record dated 2002", edit("pcp1.pcp", 500, 3), dated},
      // A measured PET file with day 40 missing (-99): no generator fills it.
      {"small_watershed", "day 40 of a measured PET file missing",
       [](const fs::path& d) {
         set_first_number(d / "basins.bsn", 11, "3");
         set_line(d / "basins.bsn", 12, "pet.dat             | PETFILE");
         std::ofstream out(d / "pet.dat");
         out << "Measured potential evapotranspiration (mm)\n";
         for (int year = 2001; year <= 2003; ++year)
           for (int day = 1; day <= 365; ++day) {
             char record[16];
             std::snprintf(record, sizeof record, "%4d%3d%5.1f\n", year, day, day == 40 ? -99.0 : 2.5);
             out << record;
           }
       },
       "pet.dat, line 41: potential evapotranspiration is missing on year 2001, day 40"},
  };
}

// A stand-in for R's front end in the project's bin/: a shell script
// running `body` in the project directory, for the coupled program to find
// there with bin/ first on PATH.
inline void write_stand_in_rscript(const fs::path& project, const std::string& body) {
  fs::create_directories(project / "bin");
  std::ofstream(project / "bin" / "Rscript") << "#!/bin/sh\n" << body;
  fs::permissions(project / "bin" / "Rscript", fs::perms::owner_all, fs::perm_options::add);
}

// The coupled program on the example whose reach 1 is marked for the
// prediction exchange, with a stand-in for R's front end in bin/ that
// writes the case's prediction on the 30th day: flows and loads no reach
// can receive, and a prediction file far larger than any prediction.
// Each must be reported on that day, the run going on.
inline std::vector<Structured> coupled_program_cases() {
  auto script = [](const std::string& body) {
    return [body](const fs::path& d) { write_stand_in_rscript(d, body); };
  };
  const std::string header = "FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO";
  const char* warned = "year 2001, day 30, reach 1: ySim.csv";
  std::vector<Structured> out;
  for (const char* values : {"-50,0,0,0,0,0,0,0,0", "1e30,0,0,0,0,0,0,0,0", "3.4e38,0,0,0,0,0,0,0,0",
                             "NaN,0,0,0,0,0,0,0,0", "Inf,0,0,0,0,0,0,0,0", "2,1e30,0,0,0,0,0,0,0",
                             "2,0,0,0,3.4e38,0,0,0,0", "2,0,0,-1,0,0,0,0,0"})
    out.push_back({"small_watershed", std::string("the script predicts ") + values,
                   script("printf '" + header + "\\n" + values + "\\n' > ySim.csv\n"), nullptr, true, warned});
  out.push_back({"small_watershed", "the script writes a prediction file of 50 MB",
                 script("{ printf '" + header + "\\n2,0,0,0,0,0,0,0,0\\n'; head -c 50000000 /dev/zero | tr '\\0' 9; "
                        "echo; } > ySim.csv\n"),
                 nullptr, true, warned});
  return out;
}

// ---- Input names, inputs that cannot be read and the sub-daily time step.
// No run may change an input: an input named like a report, the
// completion marker or a save file, a weather file named for two kinds,
// an input that is there but cannot be read, or a time step that does
// not divide the day must each end the run at the line that names it.

// Renames the input `from` to `to` and writes the new name over the first
// occurrence of the old one in `naming`, padded to the old name's columns.
inline void rename_input(const fs::path& dir, const std::string& naming, const std::string& from,
                         const std::string& to) {
  TextFile f = read_text(dir / naming);
  for (std::string& l : f.lines) {
    const std::size_t at = l.find(from);
    if (at == std::string::npos) continue;
    std::string name = to;
    if (name.size() < from.size()) name.resize(from.size(), ' ');
    l.replace(at, from.size(), name);
    break;
  }
  write_text(dir / naming, f);
  if (fs::exists(dir / from)) fs::rename(dir / from, dir / to);
}

// The save file of the example (fig.fig, "watout.dat") named like an input.
inline std::function<void(const fs::path&)> save_named(std::string input) {
  return [input](const fs::path& d) { rename_input(d, "fig.fig", "watout.dat", input); };
}

// The same name field of file.cio written over with `name`.
inline void set_cio_name(const fs::path& d, std::size_t line, const std::string& name) {
  TextFile f = read_text(d / "file.cio");
  std::string& l = f.lines.at(line - 1);
  std::string field = name;
  field.resize(13, ' ');
  l.replace(0, std::min<std::size_t>(13, l.size()), field);
  write_text(d / "file.cio", f);
}

inline bool running_as_root() { return ::geteuid() == 0; }

inline std::vector<Structured> input_name_cases() {
  const char* sw = "small_watershed";
  const char* sub = "small_watershed_subdaily";
  const char* report = "has the name of a report of the run";
  const char* saved = "fig.fig, line 26: the save file is an input file of the run";
  std::vector<Structured> cases = {
      // Inputs named like a report or the completion marker.
      {sw, "the rain file named hyd.out", [](const fs::path& d) { rename_input(d, "file.cio", "pcp1.pcp", "hyd.out"); },
       "file.cio, line 35: the file named here has the name of a report"},
      {sw, "the land-use update file named output.std",
       [](const fs::path& d) { rename_input(d, "lup.dat", "lu2002.dat", "output.std"); },
       "lup.dat, line 1: the file named here has the name of a report"},
      {sw, "the measured monthly outflow file named output.rsv",
       [](const fs::path& d) { rename_input(d, "000030000.res", "res1mon.dat", "output.rsv"); },
       "000030000.res, line 24: the file named here has the name of a report"},
      {sw, "a monthly record file named hyd.out",
       [](const fs::path& d) { rename_input(d, "fig.fig", "ps1mon.dat", "hyd.out"); },
       "fig.fig, line 14: the file named here has the name of a report"},
      {sw, "a pond file named fin.fin",
       [](const fs::path& d) { rename_input(d, "000010000.sub", "000010000.pnd", "fin.fin"); },
       "000010000.sub, line 31: the file named here has the name of the completion marker"},
      {sw, "a soil file named output.hru",
       [](const fs::path& d) { rename_input(d, "000010000.sub", "000010001.sol", "output.hru"); },
       "000010000.sub, line 62: the file named here has the name of a report"},
      {sub, "a retention-irrigation file named bmp-ri.out",
       [](const fs::path& d) { rename_input(d, "000020000.pnd", "000020000.rib", "bmp-ri.out"); },
       "000020000.pnd, line 55: the file named here has the name of a report"},
      {sw, "the basin water-quality file named output.sed",
       [](const fs::path& d) { rename_input(d, "basins.bsn", "basins.wwq", "output.sed"); }, report},
      // Save files named like an input the readers name.
      {sw, "the save file named lup.dat", save_named("lup.dat"), saved},
      {sw, "the save file named the land-use update file", save_named("lu2002.dat"), saved},
      {sw, "the save file named a pond file", save_named("000010000.pnd"), saved},
      {sw, "the save file named a water-use file", save_named("000020000.wus"), saved},
      {sw, "the save file named a weather-generator file", save_named("000030000.wgn"), saved},
      {sw, "the save file named the basin water-quality file", save_named("basins.wwq"), saved},
      {sw, "the save file named the measured monthly outflow file", save_named("res1mon.dat"), saved},
      {sub, "the save file named an urban-practice file",
       [](const fs::path& d) { rename_input(d, "fig.fig", "watout.dat", "000020000.sfb"); },
       "fig.fig, line 21: the save file is an input file of the run"},
      {sw, "the save file named a band snow file",
       [](const fs::path& d) {
         set_line(d / "000010000.sub", 34, "000010000.sno");
         set_line(d / "000010000.sno", 1, "Snow parameters of the elevation bands");
         rename_input(d, "fig.fig", "watout.dat", "000010000.sno");
       },
       saved},
      // One weather file for two kinds, or twice.
      {sw, "the rain file named as the temperature file", [](const fs::path& d) { set_cio_name(d, 39, "pcp1.pcp"); },
       "file.cio, line 39: the file named here as the temperature file is also named on file.cio line 35 as the "
       "precipitation file"},
      {sw, "the temperature file named as the radiation file", [](const fs::path& d) { set_cio_name(d, 42, "tmp1.tmp"); },
       "file.cio, line 42: the file named here as the solar radiation file is also named on file.cio line 39"},
      {sw, "one file named for humidity and wind",
       [](const fs::path& d) {
         set_cio_name(d, 43, "rh.dat");
         set_cio_name(d, 44, "RH.DAT");
       },
       "file.cio, line 44: the file named here as the wind speed file is also named on file.cio line 43"},
      {sw, "one rain file named twice",
       [](const fs::path& d) {
         set_first_number(d / "file.cio", 18, "2");
         set_line(d / "file.cio", 35, "pcp1.pcp     pcp1.pcp");
       },
       "file.cio, line 35: the file named here as the precipitation file is also named on file.cio line 35"},
      {sw, "the rain file named as the evapotranspiration file",
       [](const fs::path& d) { set_line(d / "basins.bsn", 12, "pcp1.pcp            | PETFILE"); },
       "basins.bsn, line 12: the file named here as the potential evapotranspiration file is also named on "
       "file.cio line 35"},
      // The sub-daily time step.
      {sub, "IDT 59", [](const fs::path& d) { set_first_number(d / "file.cio", 15, "59"); }, "file.cio, line 15: "},
      {sub, "IDT 2147483647", [](const fs::path& d) { set_first_number(d / "file.cio", 15, "2147483647"); },
       "file.cio, line 15: "},
      {sub, "IDT 0", [](const fs::path& d) { set_first_number(d / "file.cio", 15, "0"); }, "file.cio, line 15: "},
      {sub, "IDT 30 with hourly records", [](const fs::path& d) { set_first_number(d / "file.cio", 15, "30"); },
       "pcp1.pcp, line 6: the record is timed other than step 2"},
      {sub, "a step record timed half an hour late",
       [](const fs::path& d) {
         TextFile f = read_text(d / "pcp1.pcp");
         f.lines.at(9).replace(10, 2, "30");
         write_text(d / "pcp1.pcp", f);
       },
       "pcp1.pcp, line 10: the record is timed other than step 6"},
      {sw, "IDT 59 in a daily run", [](const fs::path& d) { set_first_number(d / "file.cio", 15, "59"); }},
  };
  // Inputs that are there but cannot be read, most of them files whose
  // every line is optional: a link to a file whose reading fails (as
  // root too), and without read permission where that bites.
  struct Target {
    const char* project;
    const char* file;
    const char* named_at;
  };
  static const Target kTargets[] = {{"small_watershed", "000010000.pnd", "000010000.sub, line 31: "},
                                    {"small_watershed", "000010000.wus", "000010000.sub, line 33: "},
                                    {"small_watershed", "000030000.res", "fig.fig, line 24: "},
                                    {"small_watershed", "000030000.lwq", "fig.fig, line 24: "},
                                    {"small_watershed", "000010000.swq", "fig.fig, line 8: "},
                                    {"small_watershed", "000010001.chm", "000010000.sub, line 62: "},
                                    {"small_watershed", "000010001.sdr", "000010000.sub, line 62: "},
                                    {"small_watershed", "000020001.ops", "000020000.sub, line 62: "},
                                    {"small_watershed", "basins.wwq", "basins.bsn, line 64: "},
                                    {"small_watershed", "plant.dat", "file.cio, line 49: "},
                                    {"small_watershed", "lu2002.dat", "lup.dat, line 1: "},
                                    {"small_watershed", "lup.dat", "lup.dat: "},
                                    {"small_watershed_subdaily", "000020000.dtp", "000020000.pnd, line 51: "}};
  for (const Target& t : kTargets) {
    const std::string file = t.file;
    cases.push_back({t.project, file + " replaced by a link to a file that cannot be read",
                     [file](const fs::path& d) {
                       fs::remove(d / file);
                       fs::create_symlink("/proc/self/mem", d / file);
                     },
                     t.named_at});
    if (!running_as_root())
      cases.push_back({t.project, file + " without read permission",
                       [file](const fs::path& d) { fs::permissions(d / file, fs::perms::none); }, t.named_at});
  }
  return cases;
}

}  // namespace ws::mutation

// The routing configuration: one command record per routing command, in
// the order the day runs them, each followed by the line of file names or
// parameters its code asks for.  Reading it fills the command table, the
// transfer table, the record-file names of the hydrograph report and the
// drainage areas, calls the reader of every subbasin, reach, reservoir,
// inflow-record and routing-unit file, opens the inflow-record files that
// the commands read day by day, and creates the save files with their
// headers.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_string.h"
#include "common/input_error.h"
#include "common/items.h"
#include "common/report_writer.h"
#include "common/text_input.h"
#include "input/input.h"
#include "input/input_names.h"
#include "input/report_files.h"
#include "input/routing_config.h"
#include "input/subbasin_readers.h"
#include "state/calendar.h"
#include "state/command_codes.h"
#include "state/model.h"

namespace ws {
namespace {

using Name = FixedString<13>;
using namespace command_code;

// The source (output field) or destination (second field) of a transfer
// that is a reservoir; any other value is a reach.
constexpr int kReservoirEnd = 2;

// Entries of the transfer table.
constexpr int kTransfers = 100;
// Save files of commands 9 and 14 that can be open at once.
constexpr int kSaveFiles = 10;
constexpr int kConcentrationFiles = 50;

// Heading line of a save file (command 9): what a daily inflow-record file
// passes over, so a save file can serve as one.
constexpr std::string_view kSaveHeading =
    " DAY YEAR HR   WATER m^3    SED tons     ORGN kg     ORGP kg    NO3-N kg    NH3-N kg    NO2-N kg "
    "    MINP kg     CBOD kg    DISOX kg     CHLA kg   SOLPST mg   SORPST mg     BACTP #    BACTLP # "
    "CMETAL#1 kg CMETAL#2 kg CMETAL#3 kg   TEMP degC ";
// Heading line of a concentration-save file (command 14).
constexpr std::string_view kConcentrationHeading =
    " Year  Day Step  FLOWm^3/s    SEDmg/L   ORGNmg/L   ORGPmg/L    NO3mg/L    NH3mg/L    NO2mg/L"
    "   MINPmg/L   CBODmg/L  DISOXmg/L   CHLAug/L SOLPSTmg/L SORPSTmg/L  BACTPct/L BACTLPct/L"
    "CMETAL1mg/LCMETAL2mg/LCMETAL3mg/L   TEMPdegC";

// A file name as it is opened: lower case, left-adjusted, no trailing blanks.
std::string opened_name(Name n) {
  caps(n);
  return n.str();
}

// Commands that write their output hydrograph.
bool writes_output(int code) {
  switch (code) {
    case kSubbasin: case kRoute: case kReservoir: case kAdd: case kRecordHour: case kRecordMonth:
    case kRecordYear: case kRecordDay: case kRecordConstant: case kStructure: case kExternalInflow:
    case kRoutingUnit: case kLandscape:
      return true;
    default: return false;
  }
}

bool among(const std::vector<int>& sorted, int n) { return std::binary_search(sorted.begin(), sorted.end(), n); }

// The objects the configuration defines, counted before any command is
// read, so that every number that names one is checked where it is read:
// the subbasins (subbasin j drains through reach j), the reservoirs and
// the routing units are numbered from 1 by their commands, the reaches
// are those that route commands route, and the hydrographs that commands
// take in are those that commands write.
struct Census {
  int subbasins = 0, reservoirs = 0, units = 0;
  std::vector<int> reaches;  // routed, sorted
  std::vector<int> written;  // output hydrographs, sorted
};

// One command record as the configuration gives it.
struct Record {
  int code = 0, ihout = 0, inum1 = 0, inum2 = 0, inum3 = 0, inum4 = 0, inum5 = 0;
  float rnum1 = 0;
  FixedString<3> flag[3];
};

// A save command whose file is created once the whole configuration has
// been read, when every input file it names is known.
struct SaveFile {
  int code;          // kSave or kSaveConcentration
  int layout;        // inum3 of a save command: not 0 for the point-discharge layout
  bool opened;       // the file number is in range
  std::string name;  // as opened
  long line;         // of the file-name line
};

class FigReader {
 public:
  FigReader(Model& m, const FigReaders& r) : m_(m), r_(r), fig_(m.io.fig) {}

  void read() {
    take_census();
    m_.mhyd_bsn = 0;
    m_.idum = 0;
    for (;;) {
      FixedString<1> column1;
      if (!fig_.fixed_opt("(a1)", column1)) break;
      if (column1[0] == '*') continue;  // a comment line
      fig_.back();
      fig_.fixed("(a80)", text_);
      fig_.back();
      line_ = fig_.line_number() + 1;
      const Record r = read_record();
      if (!command(r)) break;
      drainage_areas(r);
    }
    fig_.close();
    open_save_files();
  }

 private:
  // Counts the commands to the first code of 0 or below (or the end of the
  // file) as the reading below meets them, and goes back to the start.
  void take_census() {
    for (;;) {
      FixedString<1> column1;
      if (!fig_.fixed_opt("(a1)", column1)) break;
      if (column1[0] == '*') continue;
      fig_.back();
      int code = 0, ihout = 0, inum1 = 0;
      fig_.fixed("(a1,9x,3i6)", column1, code, ihout, inum1);
      if (code <= 0) break;
      if (code == kSubbasin) ++census_.subbasins;
      if (code == kReservoir) ++census_.reservoirs;
      if (code == kRoutingUnit) ++census_.units;
      if (code == kRoute) census_.reaches.push_back(inum1);
      if (writes_output(code)) census_.written.push_back(ihout);
      if (has_continuation(code)) fig_.skip_opt();
    }
    // Without routing-unit commands the landscape units of the HRU lines
    // make two routing units of each subbasin.
    if (m_.ils_nofig == 1) census_.units = std::max(census_.units, 2);
    std::sort(census_.reaches.begin(), census_.reaches.end());
    std::sort(census_.written.begin(), census_.written.end());
    subbasin_lines_.assign(static_cast<std::size_t>(census_.subbasins) + 1, 0);
    reservoir_lines_.assign(static_cast<std::size_t>(census_.reservoirs) + 1, 0);
    fig_.rewind();
  }

  // The record at the file's position, stored as the next command of the table.
  Record read_record() {
    Record r;
    FixedString<1> column1;
    if (m_.isproj == 2) {
      fig_.fixed("(a1,9x,4i6,i5,f8.0,i8)", column1, r.code, r.ihout, r.inum1, r.inum2, r.inum3, r.rnum1,
                 r.inum4);
    } else {
      fig_.fixed("(a1,9x,5i6,f6.3,i9,i3,3a3)", column1, r.code, r.ihout, r.inum1, r.inum2, r.inum3, r.rnum1,
                 r.inum4, r.inum5, r.flag[0], r.flag[1], r.flag[2]);
    }
    const int k = ++m_.idum;
    if (k > m_.icodes.extent(1))
      fail("more command records than the counting pass found (" + std::to_string(m_.icodes.extent(1)) + ")");
    ++m_.mhyd_bsn;
    m_.icodes(k) = r.code;
    m_.ihouts(k) = r.ihout;
    m_.inum1s(k) = r.inum1;
    m_.inum2s(k) = r.inum2;
    m_.inum3s(k) = r.inum3;
    m_.inum4s(k) = r.inum4;
    m_.inum5s(k) = r.inum5;
    m_.rnum1s(k) = r.rnum1;
    m_.inum6s(k) = r.flag[0].view() == "  1" ? 1 : 0;
    m_.inum7s(k) = r.flag[1].view() == "  1" ? 1 : 0;
    m_.inum8s(k) = r.flag[2].view() == "  0" ? 0 : 1;
    return r;
  }

  // The command's continuation line, indexes, files and readers.  False at
  // the end of the list.
  bool command(const Record& r) {
    switch (r.code) {
      case kSubbasin: subbasin(r); break;
      case kRoute: route(r); break;
      case kReservoir: reservoir(r); break;
      case kTransfer: transfer(r); break;
      case kAdd:
        hydrograph(r.ihout, "output hydrograph");
        inflow(r.inum1, "hydrograph");
        inflow(r.inum2, "hydrograph");
        break;
      case kRecordHour: open_records(r, m_.io.rechour_files, m_.ifirsthr.extent(1), 6); break;
      case kRecordMonth: record_table(r, m_.flomon.extent(1), &m_.recmonps, m_.io.rec_mon, r_.readmon); break;
      case kRecordYear: record_table(r, m_.floyr.extent(1), nullptr, m_.io.rec_yr, r_.readyr); break;
      case kSave: save(r, kSaveFiles); break;
      case kRecordDay: open_records(r, m_.io.recday_files, m_.ifirstr.extent(1), 6); break;
      case kRecordConstant: record_table(r, m_.flocnst.extent(1), &m_.reccnstps, m_.io.rec_cnst, r_.readcnst); break;
      case kStructure:
        hydrograph(r.ihout, "output hydrograph");
        inflow(r.inum1, "hydrograph");
        break;
      case kExternalInflow: open_records(r, m_.io.pilo_files, m_.ifirsta.extent(1), 9); break;
      case kSaveConcentration: save(r, kConcentrationFiles); break;
      case kRoutingUnit: routing_unit(r); break;
      case kLandscape:
        hydrograph(r.ihout, "output hydrograph");
        inflow(r.inum2, "hydrograph");
        counted(r.inum1, census_.units, "routing unit", "routing unit");
        in_range(r.inum1, m_.ru_a.extent(2), "routing unit");
        counted(r.inum3, census_.subbasins, "subbasin number", "subbasin");
        in_range(r.inum3, m_.ru_a.extent(1), "subbasin number");
        break;
      default:
        // The counting pass ends the list at a code of 0 or below; so does
        // this reader, so that both see the same commands.
        if (r.code <= 0) return false;
        break;  // 15, 16 and other codes: no operation
    }
    return true;
  }

  void subbasin(const Record& r) {
    hydrograph(r.ihout, "output hydrograph");
    // Subbasins 1 to the number of subbasin commands, each read once: the
    // subbasin loops of the run and the reports take every one of them.
    counted(r.inum1, census_.subbasins, "subbasin number", "subbasin");
    in_range(r.inum1, m_.subgis.extent(1), "subbasin number");
    once(subbasin_lines_, r.inum1, "subbasin");
    const std::string file = continuation_name();
    ++m_.subtot;
    m_.subgis(r.inum1) = r.inum4;
    m_.subed(r.ihout) = r.inum4;
    m_.i = r.inum1;
    m_.io.sub.open(file, fig_);
    r_.readsub(m_);
    m_.io.sub.close();
    m_.nhru += m_.hrutot(r.inum1);
  }

  void route(const Record& r) {
    hydrograph(r.ihout, "output hydrograph");
    // Reach j drains subbasin j, and the reach number is also the
    // hydrograph number of the reach's subbasin.
    counted(r.inum1, census_.subbasins, "reach number", "subbasin");
    in_range(r.inum1, std::min(m_.ch_d.extent(1), m_.varoute.extent(2)), "reach number");
    inflow(r.inum2, "inflow hydrograph");
    ++m_.nrch;
    // The third number field carries the coupling mark: the coupled program
    // keeps it as the fourth number and always takes the reach as the
    // third; the plain program takes the reach only when the field is 0.
    const int k = m_.idum;
    const int mark = r.inum3;
    if (m_.coupled) {
      m_.inum4s(k) = mark;
      m_.inum3s(k) = r.inum1;
    } else if (mark == 0) {
      m_.inum3s(k) = r.inum1;
    }
    m_.irch = r.inum1;
    Name rte, swq;
    fig_.fixed("(10x,2a13)", rte, swq);
    m_.io.rte.open(input_name(rte), fig_);
    m_.io.swq.open(input_name(swq), fig_);
    r_.readrte(m_);
    r_.readswq(m_);
    m_.io.rte.close();
    m_.io.swq.close();
  }

  void reservoir(const Record& r) {
    hydrograph(r.ihout, "output hydrograph");
    counted(r.inum1, census_.reservoirs, "reservoir number", "reservoir");
    in_range(r.inum1, m_.res_vol.extent(1), "reservoir number");
    once(reservoir_lines_, r.inum1, "reservoir");
    inflow(r.inum2, "inflow hydrograph");
    ++m_.nres;
    m_.i = r.inum1;
    Name res, lwq;
    fig_.fixed("(10x,2a13)", res, lwq);
    m_.io.res.open(input_name(res), fig_);
    r_.readres(m_);
    m_.io.res.close();
    if (!lwq.blank()) {
      m_.io.lwq.open(input_name(lwq), fig_);
      r_.readlwq(m_);
      m_.io.lwq.close();
    }
    r_.lwqdef(m_);
  }

  void transfer(const Record& r) {
    int first = 0, last = 0, from = 0;
    fig_.fixed("(10x,3i4)", first, last, from);
    in_range(r.inum5, kTransfers, "transfer number");
    // From a reservoir (output field 2) or a routed reach, to a reservoir
    // (second field 2) or a routed reach.
    if (r.ihout == kReservoirEnd) {
      counted(r.inum1, census_.reservoirs, "source reservoir", "reservoir");
    } else {
      routed(r.inum1, "source reach");
    }
    if (r.inum2 == kReservoirEnd) {
      counted(r.inum3, census_.reservoirs, "destination reservoir", "reservoir");
    } else {
      routed(r.inum3, "destination reach");
    }
    if (r.ihout != kReservoirEnd) inflow(from, "source hydrograph", fig_.line_number());
    m_.mo_transb(r.inum5) = first;
    m_.mo_transe(r.inum5) = last;
    m_.ih_tran(r.inum5) = from;
  }

  // Commands 6, 10 and 13: the inflow file stays open past its heading
  // lines for the daily reads, under its file number.
  void open_records(const Record& r, std::vector<TextReader>& files, long counted, int heading_lines) {
    hydrograph(r.ihout, "output hydrograph");
    in_range(r.inum1, counted, "file number");
    const std::string file = continuation_name();
    const auto n = static_cast<std::size_t>(r.inum1);
    if (files.size() <= n) files.resize(n + 1);
    files[n].open(file, fig_);
    for (int k = 0; k < heading_lines; ++k) files[n].skip();
  }

  // Commands 7, 8 and 11: the reader fills the load table of record inum1;
  // the monthly and constant records also name the hydrograph report's row.
  void record_table(const Record& r, long counted, Array<FixedString<10>, 1>* report_name, TextReader& file,
                    void (*reader)(Model&)) {
    hydrograph(r.ihout, "output hydrograph");
    in_range(r.inum1, counted, "record number");
    Name name;
    fig_.fixed("(10x,a13)", name);
    if (report_name) (*report_name)(r.ihout) = name_before_point(name);
    m_.i = r.inum1;
    file.open(input_name(name), fig_);
    reader(m_);
    file.close();
  }

  // The name as written up to its first ".", at most 10 characters; blank
  // when it has no ".".
  static FixedString<10> name_before_point(const Name& name) {
    const std::string_view v = name.view();
    const std::size_t point = v.find('.');
    if (point == std::string_view::npos) return FixedString<10>();
    return FixedString<10>(v.substr(0, point));
  }

  void save(const Record& r, int files) {
    inflow(r.ihout, "saved hydrograph");
    Name name;
    fig_.fixed("(10x,a13)", name);
    const bool opened = r.inum1 >= 1 && r.inum1 <= files;
    if (opened && name.blank()) fail("the save command names no file", fig_.line_number());
    saves_.push_back(SaveFile{r.code, r.inum3, opened, opened_name(name), fig_.line_number()});
  }

  void routing_unit(const Record& r) {
    hydrograph(r.ihout, "output hydrograph");
    counted(r.inum1, census_.units, "routing unit", "routing unit");
    in_range(r.inum1, m_.daru_km.extent(2), "routing unit");
    counted(r.inum2, census_.subbasins, "subbasin number", "subbasin");
    in_range(r.inum2, m_.daru_km.extent(1), "subbasin number");
    // The unit's file gives a share of the unit to each HRU of the subbasin.
    if (subbasin_lines_[static_cast<std::size_t>(r.inum2)] == 0)
      fail("routing unit " + std::to_string(r.inum1) + " of subbasin " + std::to_string(r.inum2) +
           ", whose HRUs are not read yet: its subbasin command comes after it");
    const std::string file = continuation_name();
    m_.iru = r.inum1;
    m_.isub = r.inum2;
    m_.daru_km(m_.isub, m_.iru) = r.rnum1;
    m_.io.ru.open(file, fig_);
    r_.readru(m_);
    m_.io.ru.close();
  }

  // Drainage area above the command's output hydrograph.
  void drainage_areas(const Record& r) {
    switch (r.code) {
      case kSubbasin: m_.subdr_km(r.ihout) = m_.sub_km(r.inum1); break;
      case kRoute:
        if (r.inum1 == r.inum2) {
          m_.subdr_km(r.ihout) = m_.subdr_km(r.inum1);
          m_.subdr_ickm(r.ihout) = m_.subdr_ickm(r.inum1);
          break;
        }
        [[fallthrough]];
      case kAdd:
        m_.subdr_km(r.ihout) = m_.subdr_km(r.inum1) + m_.subdr_km(r.inum2);
        m_.subdr_ickm(r.ihout) = m_.subdr_ickm(r.inum1) + m_.subdr_ickm(r.inum2);
        break;
      case kRoutingUnit: m_.subdr_km(r.ihout) = m_.daru_km(r.inum2, r.inum1); break;
      case kLandscape: {
        const real area = m_.subdr_km(r.inum2);
        const real slope_length = m_.ru_ovsl(r.inum3, r.inum1);
        if (!(slope_length > 0))
          fail("landscape routing onto routing unit " + std::to_string(r.inum1) + " of subbasin " +
               std::to_string(r.inum3) + ", which has no overland slope length (no routing-unit file read before)");
        m_.subdr_km(r.ihout) = area;
        m_.ru_a(r.inum3, r.inum1) = area * 100 / slope_length;
        break;
      }
      default: break;
    }
  }

  // ---- Save files
  void open_save_files() {
    const std::vector<InputFiles::Entry>& inputs = m_.io.inputs.entries();
    m_.io.save_files.clear();
    m_.io.save_files.resize(saves_.size());
    const std::vector<std::string> outputs = output_files();
    // Every save file is checked before the first is created, so that a
    // run that ends here writes none of them.
    for (std::size_t k = 0; k < saves_.size(); ++k) {
      const SaveFile& s = saves_[k];
      if (!s.opened) continue;
      const std::string key = path_key(s.name);
      if (leaves_directory(key)) reject(s, "the save file would be written outside the project directory");
      for (const InputFiles::Entry& in : inputs)
        if (in.key == key) reject(s, "the save file is an input file of the run and would be overwritten");
      for (const std::string& out : outputs)
        if (out == key) reject(s, "the save file is a report or the completion marker of the run and would overwrite it");
      for (std::size_t e = 0; e < k; ++e)
        if (saves_[e].opened && path_key(saves_[e].name) == key)
          reject(s, "the save file is that of the save command on line " + std::to_string(saves_[e].line));
      const std::filesystem::path folder = std::filesystem::path(key).parent_path();
      std::error_code ec;
      if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        reject(s, "the save file cannot be created: its folder " + folder.string() + " does not exist");
    }
    for (std::size_t k = 0; k < saves_.size(); ++k) {
      const SaveFile& s = saves_[k];
      if (!s.opened) continue;
      ReportFile& f = m_.io.save_files[k];
      try {
        f.open(s.name);
      } catch (const OutputError& e) {
        reject(s, std::string("the save file cannot be created (") + e.what() + ")");
      }
      write_save_header(f, s);
    }
  }

  [[noreturn]] void reject(const SaveFile& s, const std::string& problem) const {
    throw InputError(fig_name_, s.line, s.name, problem);
  }

  void write_save_header(ReportFile& f, const SaveFile& s) {
    if (s.code == kSave && s.layout != 0) {
      m_.iida = m_.idaf;
      xmon(m_);
      const int day = m_.iida - m_.ndays(m_.i_mo);
      f.write("(i4,2i2,a)", m_.iyr, m_.i_mo, day, ", Point Discharge File created with Save Comand");
      return;
    }
    f.write("(20a4)", items(&m_.title(1), 60));
    f.line("");
    f.line("");
    f.line(s.code == kSave ? kSaveHeading : kConcentrationHeading);
  }

  // Every file the run writes besides the save files: the reports opened
  // at start, the binary twins it creates with them, and the completion
  // marker.
  std::vector<std::string> output_files() {
    std::vector<std::string> names = {kCompletionMarker};
    for (const ReportFile* f : m_.io.reports())
      if (f->is_open()) names.push_back(path_key(f->name()));
    for (const BinaryFile* f : m_.io.binary_reports())
      if (f->is_open()) names.push_back(path_key(f->name()));
    if (m_.ia_b == 1)
      for (const char* name : {"outputb.hru", "outputb.sub", "outputb.rch"}) names.push_back(name);
    return names;
  }

  // ---- Reading helpers
  // A file name of the continuation line (columns 11-23), as opened.
  std::string continuation_name() {
    Name name;
    fig_.fixed("(10x,a13)", name);
    return input_name(name);
  }
  // A file name of the configuration that a reader reads, on the line
  // just read.
  std::string input_name(const Name& name) {
    std::string file = opened_name(name);
    name_input(m_, file, fig_);
    return file;
  }

  void hydrograph(int number, const char* what, long line = 0) {
    in_range(number, m_.varoute.extent(2), what, line);
  }
  // A hydrograph the command takes in: one that a command writes.
  void inflow(int number, const char* what, long line = 0) {
    hydrograph(number, what, line);
    if (!among(census_.written, number))
      fail(std::string(what) + " " + std::to_string(number) +
               " is written by none of the commands of the routing configuration",
           line);
  }
  void in_range(int value, long last, const char* what, long line = 0) {
    if (value < 1 || value > last)
      fail(std::string(what) + " " + std::to_string(value) + " is outside 1 to " + std::to_string(last), line);
  }
  // "n objects", the object named in the singular.
  static std::string count_of(long n, const char* object) {
    return std::to_string(n) + " " + object + (n == 1 ? "" : "s");
  }
  // A number of one of the `count` objects of a kind the configuration defines.
  void counted(int value, int count, const char* what, const char* object) {
    if (value < 1 || value > count)
      fail(std::string(what) + " " + std::to_string(value) + " is outside 1 to " + std::to_string(count) +
           ": the routing configuration has " + count_of(count, object));
  }
  // A reach that a route command of the configuration routes.
  void routed(int reach, const char* what) {
    if (among(census_.reaches, reach)) return;
    fail(std::string(what) + " " + std::to_string(reach) + " is not routed by the routing configuration's " +
         count_of(static_cast<long>(census_.reaches.size()), "route command"));
  }
  // An object read by one command only; lines(n) keeps the line of the
  // command that read object n.
  void once(std::vector<long>& lines, int n, const char* what) {
    long& first = lines[static_cast<std::size_t>(n)];
    if (first > 0)
      fail(std::string(what) + " " + std::to_string(n) + " is read a second time: the command on line " +
           std::to_string(first) + " reads it");
    first = line_;
  }
  [[noreturn]] void fail(const std::string& problem, long line = 0) const {
    throw InputError(fig_name_, line > 0 ? line : line_, std::string(text_.trimmed()), problem);
  }

  Model& m_;
  const FigReaders& r_;
  TextReader& fig_;
  const std::string fig_name_ = fig_.name();
  FixedString<80> text_;             // the record in hand, for messages
  long line_ = 0;                    // its line
  std::vector<SaveFile> saves_;
  Census census_;
  std::vector<long> subbasin_lines_, reservoir_lines_;  // line of the command that read each one
};

}  // namespace

const FigReaders& model_readers() {
  static const FigReaders r{readsub, readrte, readswq, readres, readlwq, lwqdef, readmon, readyr, readcnst, readru};
  return r;
}

void readfig(Model& m, const FigReaders& r) { FigReader(m, r).read(); }
void readfig(Model& m) { readfig(m, model_readers()); }

}  // namespace ws

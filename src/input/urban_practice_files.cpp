// The urban structural-practice files that a subbasin's pond file names:
// a detention pond and a wet pond on the subbasin's reach, and up to 10
// retention-irrigation basins and 10 sedimentation-filtration systems
// that take shares of the subbasin's urban runoff.  They are read only in
// sub-daily runs.  Each file is a title and then value lines, a line of
// per-structure values holding one value per stage or structure; a file
// that ends early leaves the values of its missing lines as they were,
// and the files after it are not read.
#include <string>

#include "common/input_error.h"
#include "common/items.h"
#include "common/text_input.h"
#include "input/input_names.h"
#include "input/urban_practice_files.h"
#include "input/value_checks.h"
#include "state/model.h"

namespace ws {
namespace {

// Stages of a detention pond, and basins or systems of one kind, per subbasin.
constexpr int kStructures = 10;
// Land-use names on the no-irrigation line of a retention-irrigation file.
constexpr int kNames = 30;
// Columns of the no-irrigation line that count.
constexpr std::size_t kNameLine = 200;

// One value per structure (or stage) s = 1 .. n of subbasin i on a line;
// with no structure the line is passed over.  False at the end of the file.
template <class T>
bool per_structure(TextReader& in, Array<T, 2>& a, int i, int n) {
  if (n <= 0) return in.skip_opt();
  return in.free_to_end(items(&a(i, 1), n, a.extent(1)));
}

// The same for an amount that cannot be below 0 (a share, an area, a
// volume, a diameter, a rate or a concentration) and has no replacement.
bool amounts_per_structure(TextReader& in, Array<real, 2>& a, int i, int n, const char* what) {
  if (!per_structure(in, a, i, n)) return false;
  for (int s = 1; s <= n; ++s) require_value(in, a(i, s) >= 0, a(i, s), std::string("a negative ") + what);
  return true;
}

// The same for a value that the model keeps nowhere.
bool unused_per_structure(TextReader& in, int n) {
  real values[kStructures] = {};
  if (n <= 0) return in.skip_opt();
  return in.free_to_end(items(values, n));
}

void check_count(const TextReader& in, int n, int most, const char* what) {
  if (n > most) {
    throw InputError(in.name(), in.line_number(), std::to_string(n),
                     std::string("more than ") + std::to_string(most) + " " + what + " in one subbasin");
  }
}

// The names of the urban land uses whose HRUs the basins do not irrigate:
// the words of the line, separated by commas or blanks, each kept to 4
// characters.  An empty item between two commas names nothing.
bool no_irrigation_names(Model& m, TextReader& in, int i) {
  FixedString<kNameLine> text;
  if (!in.fixed_opt("(a200)", text)) return false;
  const std::string_view s = text.trimmed();
  auto separator = [](char c) { return c == ',' || c == ' ' || c == '\t'; };
  int count = 0;
  for (std::size_t p = 0; p < s.size();) {
    if (separator(s[p])) {
      ++p;
      continue;
    }
    std::size_t q = p;
    while (q < s.size() && !separator(s[q])) ++q;
    ++count;
    check_count(in, count, kNames, "land-use names that retention-irrigation basins do not irrigate");
    m.ri_nirr(i, count) = s.substr(p, q - p);
    p = q;
  }
  if (count > 0) m.num_noirr(i) = count;
  return true;
}

bool read_detention_pond(Model& m, TextReader& in, int i) {
  if (!(in.skip_opt() && in.free_to_end(m.dtp_onoff(i)) && in.free_to_end(m.dtp_imo(i)) &&
        in.free_to_end(m.dtp_iyr(i)) && in.free_to_end(m.dtp_evrsv(i)) && in.free_to_end(m.dtp_numweir(i)) &&
        in.free_to_end(m.dtp_numstage(i))))
    return false;
  check_count(in, m.dtp_numstage(i), kStructures, "detention-pond stages");
  const int n = m.dtp_numstage(i);
  return in.free_to_end(m.dtp_lwratio(i)) && in.free_to_end(m.dtp_totwrwid(i)) &&
         in.free_to_end(m.dtp_stagdis(i)) && in.free_to_end(m.dtp_reltype(i)) &&
         in.free_to_end(m.dtp_intcept(i)) && in.free_to_end(m.dtp_expont(i)) && in.free_to_end(m.dtp_coef1(i)) &&
         in.free_to_end(m.dtp_coef2(i)) && in.free_to_end(m.dtp_coef3(i)) &&
         per_structure(in, m.dtp_weirtype, i, n) && per_structure(in, m.dtp_weirdim, i, n) &&
         per_structure(in, m.dtp_wdratio, i, n) && per_structure(in, m.dtp_depweir, i, n) &&
         per_structure(in, m.dtp_diaweir, i, n) && per_structure(in, m.dtp_addon, i, n) &&
         per_structure(in, m.dtp_flowrate, i, n) && per_structure(in, m.dtp_cdis, i, n) &&
         unused_per_structure(in, n) /* return period of the design storm */ &&
         per_structure(in, m.dtp_pcpret, i, n);
}

bool read_wet_pond(Model& m, TextReader& in, int i) {
  return in.skip_opt() && in.free_to_end(m.wtp_onoff(i)) && in.free_to_end(m.wtp_imo(i)) &&
         in.free_to_end(m.wtp_iyr(i)) && in.free_to_end(m.wtp_k(i)) && in.free_to_end(m.wtp_evrsv(i)) &&
         in.free_to_end(m.wtp_hydeff(i)) && in.free_to_end(m.wtp_dp(i)) && in.free_to_end(m.wtp_qi(i)) &&
         in.free_to_end(m.wtp_sedi(i)) && in.free_to_end(m.wtp_sede(i)) && in.free_to_end(m.wtp_dim(i)) &&
         in.free_to_end(m.wtp_pvol(i)) && in.free_to_end(m.wtp_pdepth(i)) && in.free_to_end(m.wtp_sdslope(i)) &&
         in.free_to_end(m.wtp_lenwdth(i)) && in.free_to_end(m.wtp_stagdis(i)) && in.free_to_end(m.wtp_sdtype(i)) &&
         in.free_to_end(m.wtp_sdintc(i)) && in.free_to_end(m.wtp_sdexp(i)) && in.free_to_end(m.wtp_sdc1(i)) &&
         in.free_to_end(m.wtp_sdc2(i)) && in.free_to_end(m.wtp_sdc3(i)) && in.free_to_end(m.wtp_extdepth(i)) &&
         in.free_to_end(m.wtp_pdia(i)) && in.free_to_end(m.wtp_plen(i)) && in.free_to_end(m.wtp_pmann(i)) &&
         in.free_to_end(m.wtp_ploss(i));
}

bool retention_irrigation(Model& m, TextReader& in, int i) {
  if (!(in.skip_opt() && in.free_to_end(m.num_ri(i)))) return false;
  check_count(in, m.num_ri(i), kStructures, "retention-irrigation basins");
  if (!no_irrigation_names(m, in, i)) return false;
  in.skip_opt();  // heading; an end of file here is met by the next line
  const int n = m.num_ri(i);
  return per_structure(in, m.ri_fr, i, n) && per_structure(in, m.ri_dim, i, n) &&
         per_structure(in, m.ri_im, i, n) && per_structure(in, m.ri_iy, i, n) &&
         per_structure(in, m.ri_sa, i, n) && per_structure(in, m.ri_vol, i, n) &&
         per_structure(in, m.ri_qi, i, n) && per_structure(in, m.ri_k, i, n) &&
         per_structure(in, m.ri_dd, i, n) && per_structure(in, m.ri_evrsv, i, n);
}

// Past its count line the file may end anywhere: the lines it does not
// reach keep their values.
bool sedimentation_filtration(Model& m, TextReader& in, int i) {
  if (!(in.skip_opt() && in.free_to_end(m.num_sf(i)))) return false;
  check_count(in, m.num_sf(i), kStructures, "sedimentation-filtration systems");
  const int n = m.num_sf(i);
  in.skip_opt();  // heading
  // The month, the year, the filter coefficients, the porosity and the
  // solids' density have replacements for values out of range (set-up).
  (void)(amounts_per_structure(in, m.sf_fr, i, n, "share of the urban runoff") &&
         per_structure(in, m.sf_typ, i, n) && per_structure(in, m.sf_dim, i, n) &&
         per_structure(in, m.sf_ptp, i, n) && per_structure(in, m.sf_im, i, n) &&
         per_structure(in, m.sf_iy, i, n) && amounts_per_structure(in, m.sp_sa, i, n, "pond surface area") &&
         amounts_per_structure(in, m.sp_pvol, i, n, "pond volume") && per_structure(in, m.sp_qfg, i, n) &&
         amounts_per_structure(in, m.sp_pd, i, n, "pond drain-pipe diameter") &&
         amounts_per_structure(in, m.sp_qi, i, n, "pond water at start") &&
         amounts_per_structure(in, m.sp_bpw, i, n, "pond outflow parameter") &&
         amounts_per_structure(in, m.sp_k, i, n, "pond bottom conductivity") &&
         unused_per_structure(in, n) /* pond particle size */ &&
         amounts_per_structure(in, m.sp_sedi, i, n, "pond sediment concentration at start") &&
         amounts_per_structure(in, m.sp_sede, i, n, "pond equilibrium sediment concentration") &&
         amounts_per_structure(in, m.ft_sa, i, n, "filter surface area") &&
         amounts_per_structure(in, m.ft_fsa, i, n, "filtering share of the filter area") &&
         per_structure(in, m.ft_qfg, i, n) && amounts_per_structure(in, m.ft_pd, i, n, "filter drain-pipe diameter") &&
         amounts_per_structure(in, m.ft_dep, i, n, "filter medium depth") &&
         unused_per_structure(in, n) /* filter outflow parameter */ &&
         amounts_per_structure(in, m.ft_k, i, n, "filter medium conductivity") && per_structure(in, m.ft_dp, i, n) &&
         per_structure(in, m.ft_dc, i, n) && amounts_per_structure(in, m.ft_h, i, n, "ponding depth above the filter") &&
         per_structure(in, m.ft_por, i, n) && per_structure(in, m.tss_den, i, n) &&
         per_structure(in, m.ft_alp, i, n));
  return true;
}

}  // namespace

void read_urban_practice_files(Model& m, const std::string& pond_file, const long* lines) {
  if (m.ievent <= 0) return;
  const int i = m.i;
  using Reader = bool (*)(Model&, TextReader&, int);
  const struct {
    const FixedString<13>& name;
    Reader read;
  } files[] = {
      {m.dpd_file, read_detention_pond},
      {m.wpd_file, read_wet_pond},
      {m.rib_file, retention_irrigation},
      {m.sfb_file, sedimentation_filtration},
  };
  for (int k = 0; k < 4; ++k) {
    const auto& f = files[k];
    if (f.name.blank()) continue;
    // The name is opened as written in the pond file.
    name_input(m, f.name.str(), pond_file, lines ? lines[k] : 0);
    TextReader in(f.name.str(), pond_file, lines ? lines[k] : 0);
    const bool complete = f.read(m, in, i);
    in.close();
    if (!complete) return;
  }
}

}  // namespace ws

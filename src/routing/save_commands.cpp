// The save and concentration-save commands: a hydrograph written to a
// file of its own, a record a day or a record a step, as loads or as flow
// and concentrations.
#include <array>

#include "routing/routing.h"
#include "routing/routing_steps.h"
#include "state/command_codes.h"
#include "state/hydrograph_slots.h"
#include "state/model.h"

namespace ws {

namespace {

using Record = std::array<real, kSlots + 1>;  // slots kFirstSlot to kSlots

constexpr int kSaveFiles = 10;
constexpr int kConcentrationFiles = 50;
// Hydrograph slot of each of the 19 columns of a save record.
constexpr int kColumnSlot[19] = {slot::kWater, slot::kSediment, slot::kOrganicN, slot::kOrganicP,
    slot::kNitrate, slot::kAmmonium, slot::kNitrite, slot::kSolubleP, slot::kCbod, slot::kDissolvedOxygen,
    slot::kChlorophyllA, slot::kSolublePesticide, slot::kSorbedPesticide, slot::kPersistentBacteria,
    slot::kLessPersistentBacteria, slot::kMetal1, slot::kMetal2, slot::kMetal3, slot::kTemperature};

// The file of the save command in hand: the files are held in the order
// of the save and concentration-save commands in the routing
// configuration.  Null when the command's file number was out of range.
ReportFile* command_file(Model& m, int last_number) {
  if (m.inum1 < 1 || m.inum1 > last_number || m.idum < 1) return nullptr;
  std::size_t k = 0;
  for (int n = 1; n < m.idum && n <= m.icodes.extent(1); ++n)
    if (m.icodes(n) == command_code::kSave || m.icodes(n) == command_code::kSaveConcentration) ++k;
  if (k >= m.io.save_files.size()) return nullptr;
  ReportFile& f = m.io.save_files[k];
  return f.is_open() ? &f : nullptr;
}

Record day_record(const Model& m, integer h) {
  Record r{};
  for (int s = kFirstSlot; s <= kSlots; ++s) r[s] = m.varoute(s, h);
  return r;
}

Record step_record(const Model& m, integer h, int k) {
  Record r{};
  for (int s = kFirstSlot; s <= kSlots; ++s) r[s] = m.hhvaroute(s, h, k);
  return r;
}

// The 19 columns of a save record.
std::array<real, 19> load_columns(const Record& r) {
  std::array<real, 19> c{};
  for (int k = 0; k < 19; ++k) c[k] = r[kColumnSlot[k]];
  return c;
}

// The 19 columns of a concentration-save record for a period of the
// given seconds; all 0 for a period with no more water than least (m3).
// A daily record's bacteria are concentrations already, a step's are not.
std::array<real, 19> concentration_columns(const Record& r, real seconds, real least, bool step) {
  std::array<real, 19> c{};
  const real w = r[slot::kWater];
  if (!(w > least)) return c;
  c[0] = w / seconds;
  c[1] = 1.e6f * r[slot::kSediment] / w;
  static constexpr int kMgPerL[8] = {slot::kOrganicN, slot::kOrganicP, slot::kNitrate, slot::kAmmonium,
      slot::kNitrite, slot::kSolubleP, slot::kCbod, slot::kDissolvedOxygen};
  for (int k = 0; k < 8; ++k) c[2 + k] = 1000 * r[kMgPerL[k]] / w;
  c[10] = 1.e6f * r[slot::kChlorophyllA] / w;
  c[11] = r[slot::kSolublePesticide] / (1000 * w);
  c[12] = r[slot::kSorbedPesticide] / (1000 * w);
  c[13] = step ? r[slot::kPersistentBacteria] / (1000 * w) : r[slot::kPersistentBacteria];
  c[14] = step ? r[slot::kLessPersistentBacteria] / (1000 * w) : r[slot::kLessPersistentBacteria];
  for (int k = 0; k < 3; ++k) c[15 + k] = 1000 * r[slot::kMetal1 + k] / w;
  c[18] = r[slot::kTemperature];
  return c;
}

// The day's record of hydrograph h built from its steps: the water, the
// sums of the loads and the water-weighted temperature.
Record day_from_steps(const Model& m, integer h) {
  Record r{};
  real weighted = 0;
  for (int k = 1; k <= m.nstep; ++k) r[slot::kWater] += m.hhvaroute(slot::kWater, h, k);
  if (!(r[slot::kWater] > 0.1f)) return r;
  for (int k = 1; k <= m.nstep; ++k) {
    for (int s = slot::kSediment; s <= kSlots; ++s) r[s] += m.hhvaroute(s, h, k);
    weighted += m.hhvaroute(slot::kTemperature, h, k) * m.hhvaroute(slot::kWater, h, k);
  }
  r[slot::kTemperature] = weighted / r[slot::kWater];
  return r;
}

}  // namespace

void save(Model& m) {
  ReportFile* f = command_file(m, kSaveFiles);
  if (f == nullptr) return;
  const bool dated = m.inum3 == 0;
  if (m.ievent == 1 && m.inum2 == 1) {
    for (int k = 1; k <= m.nstep; ++k) {
      const auto c = load_columns(step_record(m, m.ihout, k));
      if (dated)
        f->write("(1x,i3,1x,i4,1x,i2,1x,18(e11.5,1x),f11.1)", m.iida, m.iyr, k - 1, items(c.data(), 19));
      else
        f->write("(18(e11.5,\",\"),f11.1)", items(c.data(), 19));
    }
    return;
  }
  const auto c = load_columns(day_record(m, m.ihout));
  if (dated)
    f->write("(1x,i3,1x,i4,4x,18(e11.5,1x),f11.1)", m.iida, m.iyr, items(c.data(), 19));
  else
    f->write("(18(e11.5,\",\"),f11.1)", items(c.data(), 19));
}

void saveconc(Model& m) {
  ReportFile* f = command_file(m, kConcentrationFiles);
  if (f == nullptr) return;
  if (m.ievent == 1 && m.inum2 == 1) {
    if (m.curyr <= m.nyskip) return;
    const real seconds = m.idt * real{60};
    for (int k = 1; k <= m.nstep; ++k) {
      const auto c = concentration_columns(step_record(m, m.ihout, k), seconds, 0.001f, true);
      f->write("(1x,i4,2x,i3,1x,i4,19(1x,e10.3))", m.iyr, m.iida, k - 1, items(c.data(), 19));
    }
    return;
  }
  // In a sub-daily run the day's values are those of the steps; the
  // routed hydrograph itself is left as it is.
  const Record r = m.ievent == 1 ? day_from_steps(m, m.ihout) : day_record(m, m.ihout);
  const auto c = concentration_columns(r, 86400, 0.1f, false);
  f->write("(1x,i4,2x,i3,3x,a4,19(1x,e10.3))", m.iyr, m.iida, "   0", items(c.data(), 19));
}

}  // namespace ws

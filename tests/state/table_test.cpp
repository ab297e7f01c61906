// The tables of the model state (src/state/*.def): every name belongs to
// one variable of the record, and the snapshot between runs keeps and
// brings back exactly the arrays the tables mark kept.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "control/run_control.h"
#include "state/allocate.h"
#include "state/model.h"
#include "state_fixture.h"

namespace ws {
namespace {

struct Row {
  std::string group, kind, name, unit, meaning, copy;
};

// One row into the catalogue. Out of line, so that the catalogue's body is
// a plain list of calls with text pointers: built of string temporaries
// it takes the compiler minutes.
[[gnu::noinline]] void add(std::vector<Row>& rows, const char* group, const char* kind, const char* name,
                           const char* unit, const char* meaning, const char* copy) {
  rows.push_back({group, kind, name, unit, meaning, copy});
}

// Every row of every table, read from the tables themselves.
std::vector<Row> catalogue() {
  std::vector<Row> rows;
  const char* group = "";
  const char* copy = "";
#define WS_NOTE_COPY(c, unused) copy = #c;
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) \
  copy = "";                                                   \
  WS_IF_KEPT(snapshot, WS_NOTE_COPY, ~)                        \
  add(rows, group, "array", #name, unit, meaning, copy);
#define WS_OWNED(name, type, rank, unit, meaning) add(rows, group, "owned", #name, unit, meaning, "");
#define WS_TABLE(name, type, length, unit, meaning) add(rows, group, "table", #name, unit, meaning, "");
#define WS_SCALAR(name, type, initial, unit, meaning) add(rows, group, "scalar", #name, unit, meaning, "");
#define WS_GROUP(g) group = #g;
  WS_GROUP(run_state)
#include "state/run_state.def"
  WS_GROUP(basin_state)
#include "state/basin_state.def"
  WS_GROUP(current_object)
#include "state/current_object.def"
  WS_GROUP(hru_hydrology)
#include "state/hru_hydrology.def"
  WS_GROUP(hru_plants)
#include "state/hru_plants.def"
  WS_GROUP(hru_impoundments)
#include "state/hru_impoundments.def"
  WS_GROUP(soil_layers)
#include "state/soil_layers.def"
  WS_GROUP(subbasin_state)
#include "state/subbasin_state.def"
  WS_GROUP(urban_practices)
#include "state/urban_practices.def"
  WS_GROUP(reach_state)
#include "state/reach_state.def"
  WS_GROUP(reservoir_state)
#include "state/reservoir_state.def"
  WS_GROUP(hydrographs)
#include "state/hydrographs.def"
  WS_GROUP(databases)
#include "state/databases.def"
  WS_GROUP(report_accumulators)
#include "state/report_accumulators.def"
  WS_GROUP(subdaily_state)
#include "state/subdaily_state.def"
  WS_GROUP(snapshot_state)
#include "state/snapshot_state.def"
#include "state/table_undef.h"
#undef WS_GROUP
#undef WS_NOTE_COPY
  return rows;
}

// Two groups declaring the same name compile until a routine uses it, and
// a copy named like a live variable would shadow it.
TEST(StateTables, EveryNameBelongsToOneVariable) {
  const std::vector<Row> rows = catalogue();
  std::set<std::string> names;
  for (const Row& r : rows) {
    EXPECT_TRUE(names.insert(r.name).second) << r.name << " twice (" << r.group << ")";
    EXPECT_FALSE(r.meaning.empty()) << r.name << " says nothing of what it holds";
    EXPECT_EQ(r.unit.find_first_of("()"), std::string::npos) << r.name << ": unit " << r.unit;
  }
  for (const Row& r : rows) {
    if (r.copy.empty()) continue;
    EXPECT_TRUE(names.insert(r.copy).second) << "copy " << r.copy << " of " << r.name;
  }
  // A few rows: group, kind, unit and copy as the record's headers had them.
  auto group_of = [&](const std::string& name) {
    for (const Row& r : rows)
      if (r.name == name) return r.group + " " + r.kind + " " + r.unit + " " + r.copy;
    return std::string("missing");
  };
  EXPECT_EQ(group_of("sol_no3"), "soil_layers array kg N/ha orig_solno3");
  EXPECT_EQ(group_of("mhru"), "run_state scalar  ");
  EXPECT_EQ(group_of("pstflg"), "databases owned  ");
  EXPECT_EQ(group_of("ivar_orig"), "snapshot_state table  ");
}

// Calls f(name, array) for every array row of the tables.
template <class F>
void for_each_row_array(Model& m, F&& f) {
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) f(#name, m.name);
#define WS_OWNED(...)
#define WS_TABLE(...)
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"
}

// Calls f(array, copy) for every array row marked kept(copy).
template <class F>
void for_each_kept_row(Model& m, F&& f) {
#define WS_PAIR(copy, name) f(m.name, m.copy);
#define WS_ARRAY(name, type, extents, unit, snapshot, meaning) WS_IF_KEPT(snapshot, WS_PAIR, name)
#define WS_OWNED(...)
#define WS_TABLE(...)
#define WS_SCALAR(...)
#include "state/all_groups.def"
#include "state/table_undef.h"
#undef WS_PAIR
}

template <class A>
constexpr bool numeric = std::is_arithmetic_v<typename A::value_type>;

// Fills every numeric array with a value of its own (its row number plus
// 1000.5, negated for the second fill), which no reset of the restore
// gives.
void fill_rows(Model& m, int sign) {
  int k = 0;
  for_each_row_array(m, [&](const char*, auto& a) {
    ++k;
    using A = std::remove_reference_t<decltype(a)>;
    if constexpr (numeric<A>) a.fill(static_cast<typename A::value_type>(sign * (k + 1000.5)));
  });
}

TEST(StateTables, SnapshotKeepsAndRestoresExactlyTheKeptArrays) {
  auto m = counted_model();
  m->mhru = 3;
  m->mlyr = 5;
  m->mpst = 2;
  m->msub = 2;
  m->mch = 3;
  m->mres = 2;
  allocate_parms(*m);

  std::set<std::string> kept;
  for (const Row& r : catalogue())
    if (!r.copy.empty()) kept.insert(r.name);
  ASSERT_FALSE(kept.empty());

  // The start-up state, kept by the snapshot.
  fill_rows(*m, +1);
  storeinitial(*m);
  int pairs = 0;
  for_each_kept_row(*m, [&](auto& live, auto& copy) {
    ++pairs;
    const void* live_at = nullptr;
    const void* copy_at = nullptr;
    live.each([&](const auto& v) { live_at = live_at ? live_at : &v; });
    copy.each([&](const auto& v) { copy_at = copy_at ? copy_at : &v; });
    EXPECT_NE(live_at, copy_at) << live.name();
    EXPECT_EQ(live.size(), copy.size()) << live.name();
    EXPECT_TRUE(same_elements(live, copy)) << live.name();
  });
  EXPECT_EQ(pairs, static_cast<int>(kept.size()));

  // A run changes every array; the restore brings back the kept ones and
  // no other array returns to its start-up value.
  fill_rows(*m, -1);
  rewind_init(*m);
  int k = 0;
  for_each_row_array(*m, [&](const char* name, auto& a) {
    ++k;
    using A = std::remove_reference_t<decltype(a)>;
    if constexpr (numeric<A>) {
      const auto start = static_cast<typename A::value_type>(k + 1000.5);
      long back = 0;
      a.each([&](const auto& x) { back += x == start; });
      if (kept.count(name))
        EXPECT_EQ(back, static_cast<long>(a.size())) << name << " is kept but not restored";
      else
        EXPECT_EQ(back, 0) << name << " is not kept but came back";
    }
  });
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// A model of the given counts whose arrays are allocated in slabs.
std::unique_ptr<Model> slab_model(long hrus, long layers, long pesticides) {
  auto m = counted_model();
  m->mhru = hrus;
  m->mlyr = layers;
  m->mpst = pesticides;
  allocate_parms(*m);
  return m;
}

// Whether the element at v lies in the `bytes` bytes from `from`.
bool lies_within(const void* v, const char* from, std::size_t bytes) {
  const char* c = static_cast<const char*>(v);
  return c >= from && c < from + bytes;
}

// Every array keeps its own elements though the HRU arrays share slabs:
// each holds its own value after all are filled; an HRU's values of every
// HRU array lie in its two slabs; the start of the day sets exactly the
// day's values of every HRU and leaves every other element alone.
TEST(HruSlabs, AnHrusValuesLieTogetherAndTheStartOfTheDaySetsOnlyTheDaysValues) {
  auto m = slab_model(4, 3, 2);
  const HruSlabs& s = m->hru_slabs;
  ASSERT_NE(s.values, nullptr);
  ASSERT_NE(s.columns, nullptr);
  EXPECT_FALSE(s.ahead);  // four HRUs stay in the caches
  for (int j = 1; j <= 4; ++j) {
    const char* slab = s.values + (j - 1) * kHruSlabBytes;
    for (const void* v : {static_cast<const void*>(&m->surfq(j)), static_cast<const void*>(&m->strstmp(j)),
                          static_cast<const void*>(&m->hru_fr(j)), static_cast<const void*>(&m->nmgt(j))})
      EXPECT_TRUE(lies_within(v, slab, kHruSlabBytes));
    const char* columns = s.columns + (j - 1) * s.column_bytes;
    for (const void* v : {static_cast<const void*>(&m->sol_no3(1, j)), static_cast<const void*>(&m->sol_no3(3, j)),
                          static_cast<const void*>(&m->plt_pst(2, j)), static_cast<const void*>(&m->sol_pst(1, j, 1)),
                          static_cast<const void*>(&m->sol_pst(2, j, 3)), static_cast<const void*>(&m->sol_kp(2, j, 3))})
      EXPECT_TRUE(lies_within(v, columns, s.column_bytes));
  }
  // Schedule tables and sums taken over all HRUs at once keep their own blocks.
  EXPECT_TRUE(m->mgtop.contiguous());
  EXPECT_TRUE(m->cont_cn.contiguous());  // a conservation practice's parameters, by practice slot
  EXPECT_TRUE(m->gwatd.contiguous());
  EXPECT_TRUE(m->hrupstd.contiguous());
  EXPECT_TRUE(m->sol_prk.contiguous());
  EXPECT_FALSE(m->sol_no3.contiguous());
  // The day's values lead each slab: the cleared ones, then the stresses.
  EXPECT_EQ(reinterpret_cast<const char*>(&m->tmx(1)), s.values);
  EXPECT_EQ(s.day_ones, 4u);
  // The values of the day's passes over all HRUs follow them, and the
  // arrays of those passes lead the column slabs: such a pass reads the
  // first five lines of each HRU's slab and the first two of its column
  // slab (of three layers here); the pass values alone lie in the fourth
  // and fifth line, which the searches of the irrigation sources read.
  EXPECT_EQ(s.pass_value_bytes, 5 * kLineBytes);
  EXPECT_EQ(s.pass_value_from, 3 * kLineBytes);
  EXPECT_EQ(s.pass_column_bytes, 2 * kLineBytes);  // three layers
  for (int j = 1; j <= 4; ++j) {
    const char* slab = s.values + (j - 1) * kHruSlabBytes;
    const char* columns = s.columns + (j - 1) * s.column_bytes;
#define WS_PASS_VALUE(name) \
  EXPECT_TRUE(lies_within(&m->name(j), slab + s.pass_value_from, s.pass_value_bytes - s.pass_value_from)) << #name;
#define WS_PASS_COLUMN(name)                                                                   \
  EXPECT_TRUE(lies_within(&m->name(1, j), columns, s.pass_column_bytes)) << #name;             \
  EXPECT_TRUE(lies_within(&m->name(m->name.upper(1), j), columns, s.pass_column_bytes)) << #name;
#include "state/hru_pass_values.def"
#undef WS_PASS_VALUE
#undef WS_PASS_COLUMN
    // The day's value those searches read with them.
    EXPECT_TRUE(lies_within(&m->irr_flag(j), slab + s.pass_value_from, s.pass_value_bytes - s.pass_value_from));
  }

  std::set<std::string> zeroed, ones;
#define WS_DAY_ZERO(name) zeroed.insert(#name);
#define WS_DAY_ONE(name) ones.insert(#name);
#include "state/hru_day_values.def"
#undef WS_DAY_ZERO
#undef WS_DAY_ONE
  fill_rows(*m, +1);
  start_hru_days(*m);
  int k = 0;
  for_each_row_array(*m, [&](const char* name, auto& a) {
    ++k;
    using A = std::remove_reference_t<decltype(a)>;
    if constexpr (numeric<A>) {
      using T = typename A::value_type;
      const T want = zeroed.count(name) ? T(0) : ones.count(name) ? T(1) : static_cast<T>(k + 1000.5);
      long right = 0;
      a.each([&](const T& x) { right += x == want; });
      EXPECT_EQ(right, static_cast<long>(a.size())) << name;
    }
  });
}

// A run of twenty layers, as many as the conservation practices have
// slots, keeps its layer arrays in the column slabs and the practice
// tables in their own blocks.
TEST(HruSlabs, TwentyLayersLieInTheColumnSlabsAndPracticeTablesApart) {
  auto m = slab_model(3, 20, 1);
  const HruSlabs& s = m->hru_slabs;
  ASSERT_NE(s.columns, nullptr);
  for (int j = 1; j <= 3; ++j) {
    const char* columns = s.columns + (j - 1) * s.column_bytes;
    for (const void* v : {static_cast<const void*>(&m->sol_no3(20, j)), static_cast<const void*>(&m->sol_z(1, j)),
                          static_cast<const void*>(&m->sol_tmp(20, j))})
      EXPECT_TRUE(lies_within(v, columns, s.column_bytes));
  }
  EXPECT_FALSE(m->sol_no3.contiguous());
  EXPECT_TRUE(m->cont_cn.contiguous());
  EXPECT_TRUE(m->gwatd.contiguous());
}

// The HRU loop's read-ahead asks for every line of an HRU's two slabs, a
// part at a time, in as many steps as the day has for it (a few layers,
// and as many as the practices have slots), and for nothing when the
// slabs stay in the caches or the HRU does not exist; an HRU started
// before the last finished has the rest of that one asked for first.
TEST(HruSlabs, TheReadAheadAsksForEveryLineOfTheHruInItsSteps) {
  for (long layers : {3L, 20L}) {
    auto m = slab_model(5, layers, 2);
    HruSlabs& s = m->hru_slabs;
    const std::size_t all = kHruValueBytes + s.column_bytes;
    EXPECT_EQ(s.ask_more(), 0u);
    s.ask_ahead(2);
    EXPECT_EQ(s.ask_more(), 0u) << "off while the slabs stay in the caches";

    s.ahead = true;
    for (long j : {0L, 6L}) {
      s.ask_ahead(j);
      EXPECT_EQ(s.ask_more(), 0u) << "no HRU " << j;
    }
    s.ask_ahead(3);
    std::size_t asked = s.ahead_part_bytes();
    long steps = 1;
    for (std::size_t n; (n = s.ask_more()) > 0; ++steps) {
      EXPECT_EQ(n % kLineBytes, 0u);
      asked += n;
    }
    EXPECT_EQ(asked, all) << layers << " layers";
    EXPECT_EQ(steps, HruSlabs::kAheadSteps) << layers << " layers";

    s.ask_ahead(4);
    s.ask_ahead(5);  // HRU 4's rest, then HRU 5's first part
    asked = s.ahead_part_bytes();
    for (std::size_t n; (n = s.ask_more()) > 0;) asked += n;
    EXPECT_EQ(asked, all);
  }
}

}  // namespace
}  // namespace ws

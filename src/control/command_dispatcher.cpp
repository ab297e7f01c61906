/*
 * Walks the command table in order and turns each entry's code into calls on a set of routines
 * reached through function pointers. The current entry travels in the model state: its index and
 * fields are copied there first, because nearly every routine receives nothing but the model. The
 * model's own routines are one such set, and a caller may pass another.
 */
#include "control/command_dispatcher.h"

#include "coupling/coupling.h"
#include "land/land.h"
#include "output/output.h"
#include "routing/routing.h"
#include "state/model.h"

namespace ws {

namespace {

constexpr SubbasinSteps kSubbasinSteps{sumv, hruday, impndday, subday, addh};

}  // namespace

const SubbasinSteps& subbasin_steps() { return kSubbasinSteps; }

void subbasin_command(Model& m) { subbasin(m, kSubbasinSteps); }

const CommandRoutines& model_routines() {
  // Filled by position, so the order must match the members of CommandRoutines; all but routels
  // share one signature, and two swapped entries would still compile.
  static const CommandRoutines r{
      subbasin_command, route,  kovel,    det_pond, wet_pond, routres, transfer,  addh,      rechour,  recmon, recyear,
      save,     recday, reccnst,  structure, pilo_day, saveconc, routeunit, routels, sumhyd,  print_hyd,
  };
  return r;
}

// Leaves inum5 to inum8 as the previous entry set them; command() loads those itself.
void load_command_fields(Model& m, int n) {
  m.icode = m.icodes(n);
  m.ihout = m.ihouts(n);
  m.inum1 = m.inum1s(n);
  m.inum2 = m.inum2s(n);
  m.inum3 = m.inum3s(n);
  m.rnum1 = m.rnum1s(n);
  m.inum4 = m.inum4s(n);
}

void command(Model& m) { command(m, model_routines()); }

// With codes 1, 2, 0, 5 in the table, entries 1 and 2 run, entry 3 returns and entry 4 is not
// reached.
void command(Model& m, const CommandRoutines& r) {
  for (int n = 1; n <= m.mhyd_bsn; ++n) {
    m.idum = n;
    load_command_fields(m, n);
    m.inum5 = m.inum5s(n);
    m.inum6 = m.inum6s(n);
    m.inum7 = m.inum7s(n);
    m.inum8 = m.inum8s(n);

    switch (m.icode) {
      case 0:  // finish: the rest of the table waits for tomorrow
        return;
      case 1:  // subbasin: its outflow step adds to the running totals itself
        r.subbasin(m);
        r.print_hyd(m);
        break;
      case 2:  // route; the reach's ponds are those of its reach number inum1
        r.route(m);
        if (m.coupled && m.inum4 == 1) r.kovel(m);
        // Both ponds may act on one reach, the detention call first.
        if (m.dtp_onoff(m.inum1) == 1) r.det_pond(m);
        if (m.wtp_onoff(m.inum1) == 1) r.wet_pond(m);
        r.sumhyd(m);
        r.print_hyd(m);
        break;
      case 3:
        r.routres(m);
        r.sumhyd(m);
        break;
      case 4:
        r.transfer(m);
        break;
      case 5:
        r.addh(m);
        r.sumhyd(m);
        r.print_hyd(m);
        break;
      case 6:
        r.rechour(m);
        r.sumhyd(m);
        r.print_hyd(m);
        break;
      case 7:
        r.recmon(m);
        r.sumhyd(m);
        break;
      case 8:
        r.recyear(m);
        r.sumhyd(m);
        break;
      case 9:
        r.save(m);
        break;
      case 10:
        r.recday(m);
        r.sumhyd(m);
        break;
      case 11:
        r.reccnst(m);
        r.sumhyd(m);
        break;
      case 12:
        r.structure(m);
        break;
      case 13:
        r.pilo_day(m);
        break;
      case 14:
        r.saveconc(m);
        break;
      case 17:
        r.routeunit(m);
        r.sumhyd(m);
        break;
      case 18:  // the run-on always takes the tile flow of the unit's HRUs
        // Must follow the loads above, which would overwrite it; the table's own value stays
        // unchanged.
        m.inum8 = 1;
        r.routels(m, m.inum1);
        r.sumhyd(m);
        break;
      default:  // 15, 16 and codes without a command
        break;
    }
  }
}

}  // namespace ws

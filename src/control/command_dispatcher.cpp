#include "control/command_dispatcher.h"

#include "coupling/coupling.h"
#include "land/land.h"
#include "output/output.h"
#include "routing/routing.h"
#include "state/command_codes.h"
#include "state/model.h"

namespace ws {

namespace {

constexpr SubbasinSteps kSubbasinSteps{sumv, hruday, impndday, subday, addh};

// A routine of the model, which takes no context, as the table holds it.
template <void (*F)(Model&)>
void plain(Model& m, void*) {
  F(m);
}

constexpr CommandRoutines kModelRoutines{
    plain<subbasin_command>,
    plain<route>,
    plain<kovel>,
    plain<det_pond>,
    plain<wet_pond>,
    plain<routres>,
    plain<transfer>,
    plain<addh>,
    plain<rechour>,
    plain<recmon>,
    plain<recyear>,
    plain<save>,
    plain<recday>,
    plain<reccnst>,
    plain<structure>,
    plain<pilo_day>,
    plain<saveconc>,
    plain<routeunit>,
    [](Model& m, void*, integer iru_sub) { routels(m, iru_sub); },
    plain<sumhyd>,
    plain<print_hyd>,
};

}  // namespace

const SubbasinSteps& subbasin_steps() { return kSubbasinSteps; }

void subbasin_command(Model& m) { subbasin(m, kSubbasinSteps); }

const CommandRoutines& model_routines() { return kModelRoutines; }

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

void command(Model& m, const CommandRoutines& r) {
  using namespace command_code;
  for (int n = 1; n <= m.mhyd_bsn; ++n) {
    m.idum = n;
    load_command_fields(m, n);
    m.inum5 = m.inum5s(n);
    m.inum6 = m.inum6s(n);
    m.inum7 = m.inum7s(n);
    m.inum8 = m.inum8s(n);

    switch (m.icode) {
      case kFinish:  // finish: the rest of the table waits for tomorrow
        return;
      case kSubbasin:  // subbasin: its outflow step adds to the running totals itself
        r.subbasin(m, r.context);
        r.print_hyd(m, r.context);
        break;
      case kRoute:  // route; the reach's ponds are those of its reach number inum1
        r.route(m, r.context);
        if (m.coupled && m.inum4 == 1) r.kovel(m, r.context);
        if (m.dtp_onoff(m.inum1) == 1) r.det_pond(m, r.context);
        if (m.wtp_onoff(m.inum1) == 1) r.wet_pond(m, r.context);
        r.sumhyd(m, r.context);
        r.print_hyd(m, r.context);
        break;
      case kReservoir:
        r.routres(m, r.context);
        r.sumhyd(m, r.context);
        break;
      case kTransfer:
        r.transfer(m, r.context);
        break;
      case kAdd:
        r.addh(m, r.context);
        r.sumhyd(m, r.context);
        r.print_hyd(m, r.context);
        break;
      case kRecordHour:
        r.rechour(m, r.context);
        r.sumhyd(m, r.context);
        r.print_hyd(m, r.context);
        break;
      case kRecordMonth:
        r.recmon(m, r.context);
        r.sumhyd(m, r.context);
        break;
      case kRecordYear:
        r.recyear(m, r.context);
        r.sumhyd(m, r.context);
        break;
      case kSave:
        r.save(m, r.context);
        break;
      case kRecordDay:
        r.recday(m, r.context);
        r.sumhyd(m, r.context);
        break;
      case kRecordConstant:
        r.reccnst(m, r.context);
        r.sumhyd(m, r.context);
        break;
      case kStructure:
        r.structure(m, r.context);
        break;
      case kExternalInflow:
        r.pilo_day(m, r.context);
        break;
      case kSaveConcentration:
        r.saveconc(m, r.context);
        break;
      case kRoutingUnit:
        r.routeunit(m, r.context);
        r.sumhyd(m, r.context);
        break;
      case kLandscape:  // the run-on always takes the tile flow of the unit's HRUs
        m.inum8 = 1;
        r.routels(m, r.context, m.inum1);
        r.sumhyd(m, r.context);
        break;
      default:  // codes without a command (15, 16, 19 and above)
        break;
    }
  }
}

}  // namespace ws

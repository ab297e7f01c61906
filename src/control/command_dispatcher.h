// The routing-command dispatcher: each day the commands of the command
// table run in their configured order.
#pragma once

#include "land/land.h"
#include "state/types.h"

namespace ws {

struct Model;

// The routines the commands call.  The model's own routines are the
// default; a test hands in others to see which are called, in what order.
struct CommandRoutines {
  void (*subbasin)(Model&);
  void (*route)(Model&);
  void (*kovel)(Model&);
  void (*det_pond)(Model&);
  void (*wet_pond)(Model&);
  void (*routres)(Model&);
  void (*transfer)(Model&);
  void (*addh)(Model&);
  void (*rechour)(Model&);
  void (*recmon)(Model&);
  void (*recyear)(Model&);
  void (*save)(Model&);
  void (*recday)(Model&);
  void (*reccnst)(Model&);
  void (*structure)(Model&);
  void (*pilo_day)(Model&);
  void (*saveconc)(Model&);
  void (*routeunit)(Model&);
  void (*routels)(Model&, integer);
  void (*sumhyd)(Model&);
  void (*print_hyd)(Model&);
};

// The land-phase, routing, impoundment and coupling routines.
const CommandRoutines& model_routines();

// The report steps and the add command that the subbasin command calls:
// the land phase lies below the reports and the routing, so the run
// control hands them in.
const SubbasinSteps& subbasin_steps();
// The subbasin command with those steps, as the command table runs it.
void subbasin_command(Model& m);

// Copies the code, output hydrograph, first four number fields and real
// field of table entry n into the current-command values.
void load_command_fields(Model& m, int n);

// Runs the commands 1 to mhyd_bsn of the table up to the first finish
// command (code 0); codes without a command are passed over.
void command(Model& m);
void command(Model& m, const CommandRoutines& r);

}  // namespace ws

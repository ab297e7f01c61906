// The routing-configuration reader with the readers it calls for the
// files its commands name.
#pragma once

namespace ws {

struct Model;

// The readers of the commands' files.  The model's own readers are the
// default; a test hands in others to see what the configuration gives
// each of them without writing the files they read.
struct FigReaders {
  void (*readsub)(Model&);
  void (*readrte)(Model&);
  void (*readswq)(Model&);
  void (*readres)(Model&);
  void (*readlwq)(Model&);
  void (*lwqdef)(Model&);
  void (*readmon)(Model&);
  void (*readyr)(Model&);
  void (*readcnst)(Model&);
  void (*readru)(Model&);
};

// The subbasin, reach, reservoir, inflow-record and routing-unit readers.
const FigReaders& model_readers();

// Reads the routing configuration open in m.io.fig (readfig with the
// model's own readers).
void readfig(Model& m, const FigReaders& r);

}  // namespace ws

// Files a run holds open: input files that one reader opens and a later
// one reads, and every report file, each under the name of its file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/array.h"
#include "common/binary_writer.h"
#include "common/input_files.h"
#include "common/report_writer.h"
#include "common/text_input.h"

namespace ws {

struct OutputContext;  // output/output_context.h

struct IoState {
  // What the report writers keep for the run (line formats, line buffers), created by the output
  // side with its own deleter when the reports are opened.  Declared before the threads, so it
  // goes after they are joined: records still pending point at its formats.
  using OutputOwner = std::unique_ptr<OutputContext, void (*)(OutputContext*)>;
  OutputOwner output{nullptr, nullptr};

  // The threads that format and write the report files below: declared
  // before them, so joined after every file is closed; held by pointer, so the
  // files keep them when the state moves.
  std::unique_ptr<ReportWorkers> workers = std::make_unique<ReportWorkers>();
  IoState() {
    for (ReportFile* f : reports()) f->use(*workers);
  }

  // Standard output: banner, warnings, progress lines.
  ReportFile screen;

  // ---- Input files opened by the control-file reader for later readers
  TextReader fig;    // routing configuration (figfile)
  TextReader bsn;    // basin parameter file (bsnfile)
  TextReader plant;  // plant database (plantdb)
  TextReader till;   // tillage database (tilldb)
  TextReader pest;   // pesticide database (pestdb)
  TextReader fert;   // fertiliser database (fertdb)
  TextReader urban;  // urban land-type database (urbandb)
  // Names of the routing configuration and the basin file, for messages
  // about their values after the files are closed.
  std::string fig_name, bsn_name;
  TextReader fcst;   // forecast statistics (fcstfile), only when named
  TextReader lup;    // "lup.dat", open for the run
  // Watershed water-quality file (wwqfile), opened by the basin-file reader
  TextReader wwq;

  // ---- Input files read day by day, open for the execution; rewound before a later run
  std::vector<TextReader> resdayo_files;  // daily reservoir outflow (method 3), reservoir k at k - 1
  TextReader atmo_file;    // daily deposition records (atmofile, iatmodep 2)
  long atmo_start_line = 0;  // lines of atmo_file consumed when start-up ended
  TextReader lup_update;   // land-use update file fname(no_lup) of the latest update

  // ---- Files of the routing command in hand, opened by the routing-configuration reader for the
  // command's reader
  TextReader sub;       // subbasin file (readsub)
  TextReader rte;       // reach file (readrte)
  TextReader swq;       // reach water-quality file (readswq)
  TextReader res;       // reservoir file (readres)
  TextReader lwq;       // lake water-quality file (readlwq)
  TextReader rec_mon;   // monthly inflow-record file (readmon)
  TextReader rec_yr;    // yearly inflow-record file (readyr)
  TextReader rec_cnst;  // constant inflow-record file (readcnst)
  TextReader ru;        // routing-unit file (readru)

  // ---- Inflow-record files of routing commands 6, 10 and 13, open for the run past their heading
  // lines; entry n holds file number n (entry 0 is not used)
  std::vector<TextReader> rechour_files;  // sub-daily records (command 6)
  std::vector<TextReader> recday_files;   // daily records (command 10)
  std::vector<TextReader> pilo_files;     // daily records of an external model (command 13)

  // Every file the run reads, with the line that names it, added where it is named: no report,
  // save file or completion marker may take one of them
  InputFiles inputs;

  // ---- Report files created at start, in their order of opening
  ReportFile output_snu;   // "output.snu" soil nutrients (isol = 1)
  ReportFile output_snw;   // "output.snw" snow by elevation band (isnow = 1)
  ReportFile input_std;    // "input.std" input summary
  ReportFile output_std;   // "output.std" watershed summary
  ReportFile output_hru;   // "output.hru" HRU report
  BinaryFile outputb_hru;  // "outputb.hru" binary twin of the HRU report (ia_b = 1)
  ReportFile output_pst;   // "output.pst" pesticides by HRU
  ReportFile output_sub;   // "output.sub" subbasin report
  BinaryFile outputb_sub;  // "outputb.sub" binary twin of the subbasin report (ia_b = 1)
  ReportFile output_rch;   // "output.rch" reach report
  ReportFile output_rsv;   // "output.rsv" reservoir report
  BinaryFile outputb_rch;  // "outputb.rch" binary twin of the reach report (ia_b = 1)
  ReportFile output_sed;   // "output.sed" reach sediment
  ReportFile bmp_sedfil;   // "bmp-sedfil.out" sedimentation-filtration basins
  ReportFile bmp_ri;       // "bmp-ri.out" retention-irrigation basins
  ReportFile output_wql;   // "output.wql" reach water quality (ihumus = 1)
  ReportFile hourq_out;    // "hourq.out" sub-daily hydrographs (iphr > 0)
  ReportFile hyd_out;      // "hyd.out" hydrograph report
  ReportFile chan_deg;     // "chan.deg" channel dimensions
  ReportFile zenk_qst;     // "zenk.qst" forecast summary
  ReportFile output_swr;   // "output.swr" soil water (isto > 0)
  ReportFile output_vel;   // "output.vel" channel velocity (itemp = 1)
  ReportFile output_dep;   // "output.dep" channel depth (itemp = 1)
  ReportFile output_mgt;   // "output.mgt" management operations (imgt = 1)
  ReportFile output_wtr;   // "output.wtr" impoundments (iwtr = 1)
  ReportFile output_pot;   // "output.pot" potholes (iwtr = 1)
  ReportFile output2_std;  // "output2.std" projection copy of the watershed summary (isproj = 1)
  ReportFile output2_rch;  // "output2.rch" projection copy of the reach report
  ReportFile output2_hru;  // "output2.hru" projection copy of the HRU report
  ReportFile output2_rsv;  // "output2.rsv" projection copy of the reservoir report
  ReportFile septic_out;   // "septic.out" septic biozone

  // ---- Soil-carbon reports created by the basin-file reader (czenk 1 or 2)
  ReportFile czenk_profile;  // "czenk_profile.txt"
  ReportFile czenk_daily;    // "czenk_daily.txt"

  // Every text report above, in their order of opening, and the binary twins: the run closes
  // these, and no save file may take one of their names, so a new report handle belongs here.
  std::array<ReportFile*, 30> reports() {
    return {&output_snu,  &output_snw,  &input_std,   &output_std,   &output_hru,    &output_pst,
            &output_sub,  &output_rch,  &output_rsv,  &output_sed,   &bmp_sedfil,    &bmp_ri,
            &output_wql,  &hourq_out,   &hyd_out,     &chan_deg,     &zenk_qst,      &output_swr,
            &output_vel,  &output_dep,  &output_mgt,  &output_wtr,   &output_pot,    &output2_std,
            &output2_rch, &output2_hru, &output2_rsv, &septic_out,   &czenk_profile, &czenk_daily};
  }
  std::array<BinaryFile*, 3> binary_reports() { return {&outputb_hru, &outputb_sub, &outputb_rch}; }

  // ---- Save and concentration-save files of routing commands 9 and 14,
  // one per command in the order of the routing configuration.
  std::vector<ReportFile> save_files;

  // ---- Measured weather files, opened at start-up by openwth and read a
  // record a day for the whole run
  FixedArray<TextReader, 18> pcp{"pcp"};  // precipitation files rfile(1..nrgage)
  // How each precipitation file times its sub-daily step records, as its first step record
  // shows: 0 not known yet, 1 at the start of the step (0:00 to 23:00 for hourly steps), 2 at
  // its end (1:00 to 24:00)
  FixedArray<int, 18> pcp_step_time{"pcp_step_time"};
  FixedArray<TextReader, 18> tmp{"tmp"};  // temperature files tfile(1..ntgage)
  TextReader slr;                         // solar radiation (slrfile)
  TextReader rh;                          // relative humidity (rhfile)
  TextReader wnd;                         // wind speed (wndfile)
  TextReader pet;                         // potential evapotranspiration (petfile of the basin file)

  // Day buffers of the weather readers, sized by openwth: one value per
  // gage column of a kind (first index the column), so that reading a day
  // allocates nothing.
  Array<float, 1> rmeas;    // precipitation of the day
  Array<float, 2> rainsb;   // precipitation of each sub-daily step (column, step)
  Array<float, 1> rgen;     // generated day's rain that fills the missing steps of a column
  Array<float, 2> tmeas;    // maximum (1) and minimum (2) temperature (value, column)
  Array<float, 1> slrmeas;  // solar radiation
  Array<float, 1> rhmeas;   // relative humidity or dew point
  Array<float, 1> wndmeas;  // wind speed
  Array<float, 1> fradbsb;  // radiation fractions of the steps, kept for a subbasin's other HRUs

  // ---- Files of the subbasin and of the HRU in hand, opened by the subbasin reader
  TextReader sub_wgn;     // weather-generator statistics of the subbasin
  // Standard normal deviates (12 months x 1000) of the correction of skewed rain amounts that the
  // statistics reader drew last, from the rain-amount stream starting at skew_seed; empty until
  // the first statistics file is read.
  Array<float, 1> skew_deviates;
  int skew_seed = 0;
  // The correction of each month that the statistics reader worked out last, with the bits of
  // the mean, deviation and skew it came from and the seed of its deviates: a subbasin whose
  // station has the same statistics takes it without drawing the thousand amounts again.
  struct SkewCorrection {
    std::array<std::uint32_t, 3> bits{};
    int seed = 0;
    bool known = false;
    float value = 0;
  };
  std::array<SkewCorrection, 12> skew_last{};
  TextReader sub_pnd;     // pond and wetland file of the subbasin
  TextReader sub_wus;     // water-use file of the subbasin
  TextReader sub_sno;     // elevation-band snow file of the subbasin
  TextReader hru_hru;     // HRU file
  TextReader hru_mgt;     // management file
  TextReader hru_sol;     // soil file
  TextReader hru_chm;     // soil-chemistry file
  TextReader hru_gw;      // groundwater file
  TextReader hru_ops;     // conservation-practice file
  TextReader hru_sdr;     // subsurface-drainage file
  TextReader hru_sep;     // septic file
};

}  // namespace ws

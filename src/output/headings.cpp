// Column headings of the HRU, subbasin, reach, reservoir and impoundment
// reports, in the order of each report's value numbers.
#include <string_view>

#include "output/report_steps.h"
#include "state/model.h"

namespace ws {
namespace {

// Fills the model's five heading tables from fixed text arrays. header passes each array to fill,
// which copies it entry by entry, so a title's place in its array becomes its value number in the
// model. That order is the only link between a title and its number: inserting or moving a text
// shifts the titles after it without any error. The HRU titles here follow daily_values and
// period_values; value number 8, for example, is the eighth title, SW_ENDmm, and the element
// all[7] there.
constexpr std::string_view kHru[78] = {
    "  PRECIPmm", " SNOFALLmm", " SNOMELTmm", "     IRRmm", "     PETmm", "      ETmm", " SW_INITmm", "  SW_ENDmm",
    "    PERCmm", " GW_RCHGmm", " DA_RCHGmm", "   REVAPmm", "  SA_IRRmm", "  DA_IRRmm", "   SA_STmm", "   DA_STmm",
    "SURQ_GENmm", "SURQ_CNTmm", "   TLOSSmm", " LATQGENmm", "    GW_Qmm", "    WYLDmm", "   DAILYCN", " TMP_AVdgC",
    " TMP_MXdgC", " TMP_MNdgC", "SOL_TMPdgC", "SOLARMJ/m2", "  SYLDt/ha", "  USLEt/ha", "N_APPkg/ha", "P_APPkg/ha",
    "NAUTOkg/ha", "PAUTOkg/ha", " NGRZkg/ha", " PGRZkg/ha", "NCFRTkg/ha", "PCFRTkg/ha", "NRAINkg/ha", " NFIXkg/ha",
    " F-MNkg/ha", " A-MNkg/ha", " A-SNkg/ha", " F-MPkg/ha", "AO-LPkg/ha", " L-APkg/ha", " A-SPkg/ha", " DNITkg/ha",
    "  NUPkg/ha", "  PUPkg/ha", " ORGNkg/ha", " ORGPkg/ha", " SEDPkg/ha", "NSURQkg/ha", "NLATQkg/ha", " NO3Lkg/ha",
    "NO3GWkg/ha", " SOLPkg/ha", " P_GWkg/ha", "    W_STRS", "  TMP_STRS", "    N_STRS", "    P_STRS", "  BIOMt/ha",
    "       LAI", "   YLDt/ha", "  BACTPct ", "  BACTLPct", " WTAB CLIm", " WTAB SOLm", "     SNOmm", " CMUPkg/ha",
    "CMTOTkg/ha", "   QTILEmm", " TNO3kg/ha", " LNO3kg/ha", "  GW_Q_Dmm", " LATQCNTmm"};

// Title 17 ends in kg/h because the full kg/ha would take it to eleven characters, one more than
// the width shared by this table.
constexpr std::string_view kSubbasin[22] = {
    "  PRECIPmm", " SNOMELTmm", "     PETmm", "      ETmm", "      SWmm", "    PERCmm", "    SURQmm", "    GW_Qmm",
    "    WYLDmm", "  SYLDt/ha", " ORGNkg/ha", " ORGPkg/ha", "NSURQkg/ha", " SOLPkg/ha", " SEDPkg/ha", " LAT Q(mm)",
    "LATNO3kg/h", "GWNO3kg/ha", "CHOLAmic/L", "CBODU mg/L", " DOXQ mg/L", " TNO3kg/ha"};

// These texts are twelve characters wide, not ten as in the HRU and subbasin tables, so just one
// blank of padding follows each.
constexpr std::string_view kReach[46] = {
    "  FLOW_INcms", " FLOW_OUTcms", "     EVAPcms", "    TLOSScms", "  SED_INtons", " SED_OUTtons", "SEDCONCmg/kg",
    "   ORGN_INkg", "  ORGN_OUTkg", "   ORGP_INkg", "  ORGP_OUTkg", "    NO3_INkg", "   NO3_OUTkg", "    NH4_INkg",
    "   NH4_OUTkg", "    NO2_INkg", "   NO2_OUTkg", "   MINP_INkg", "  MINP_OUTkg", "   CHLA_INkg", "  CHLA_OUTkg",
    "   CBOD_INkg", "  CBOD_OUTkg", "  DISOX_INkg", " DISOX_OUTkg", " SOLPST_INmg", "SOLPST_OUTmg", " SORPST_INmg",
    "SORPST_OUTmg", "  REACTPSTmg", "    VOLPSTmg", "  SETTLPSTmg", "RESUSP_PSTmg", "DIFFUSEPSTmg", "REACBEDPSTmg",
    "   BURYPSTmg", "   BED_PSTmg", " BACTP_OUTct", "BACTLP_OUTct", "  CMETAL#1kg", "  CMETAL#2kg", "  CMETAL#3kg",
    "     TOT Nkg", "     TOT Pkg", " NO3ConcMg/l", "    WTMPdegc"};

// Numbers 7 to 27 run in threes of inflow, outflow and concentration, starting with sediment at 7,
// 8 and 9.
constexpr std::string_view kReservoir[41] = {
    "    VOLUMEm3", "  FLOW_INcms", " FLOW_OUTcms", "    PRECIPm3", "      EVAPm3", "   SEEPAGEm3", "  SED_INtons",
    " SED_OUTtons", " SED_CONCppm", "   ORGN_INkg", "  ORGN_OUTkg", " RES_ORGNppm", "   ORGP_INkg", "  ORGP_OUTkg",
    " RES_ORGPppm", "    NO3_INkg", "   NO3_OUTkg", "  RES_NO3ppm", "    NO2_INkg", "   NO2_OUTkg", "  RES_NO2ppm",
    "    NH3_INkg", "   NH3_OUTkg", "  RES_NH3ppm", "   MINP_INkg", "  MINP_OUTkg", " RES_MINPppm", "   CHLA_INkg",
    "  CHLA_OUTkg", "SECCHIDEPTHm", "   PEST_INmg", "  REACTPSTmg", "    VOLPSTmg", "  SETTLPSTmg", "RESUSP_PSTmg",
    "DIFFUSEPSTmg", "REACBEDPSTmg", "   BURYPSTmg", "  PEST_OUTmg", "PSTCNCWmg/m3", "PSTCNCBmg/m3"};

// Follows the v array of the impoundment report: pond 1 to 14, wetland 15 to 28, pothole 29 to 37,
// then three HRU values. The volumes at 8, 22 and 36 are v[7], v[21] and v[35].
constexpr std::string_view kImpoundment[40] = {
    "  PNDPCPmm", "  PND_INmm", "PSED_It/ha", "  PNDEVPmm", "  PNDSEPmm", " PND_OUTmm", "PSED_Ot/ha", " PNDVOLm^3",
    "PNDORGNppm", " PNDNO3ppm", "PNDORGPppm", "PNDMINPppm", "PNDCHLAppm", "  PNDSECIm", "  WETPCPmm", "  WET_INmm",
    "WSED_It/ha", "  WETEVPmm", "  WETSEPmm", " WET_OUTmm", "WSED_Ot/ha", " WETVOLm^3", "WETORGNppm", " WETNO3ppm",
    "WETORGPppm", "WETMINPppm", "WETCHLAppm", "  WETSECIm", "  POTPCPmm", "  POT_INmm", "OSED_It/ha", "  POTEVPmm",
    "  POTSEPmm", " POT_OUTmm", "OSED_Ot/ha", " POTVOLm^3", "  POT_SAha", "HRU_SURQmm", "PLANT_ETmm", " SOIL_ETmm"};

// Each heading is its text followed by blanks to 13 characters.
template <std::size_t N, std::size_t M>
void fill(FixedArray<FixedString<13>, N>& table, const std::string_view (&texts)[M]) {
  // Stops the build when a table and its texts differ in size; a shorter text array would
  // otherwise be read past its end. It compares declared sizes only, so a text left out of an
  // initializer still compiles and gives an empty view.
  static_assert(N == M, "one text per heading");
  // The texts count from 0 and the table from 1: texts[0] goes to table(1), and the last text to
  // table(N).
  for (std::size_t k = 0; k < N; ++k) table(static_cast<long>(k + 1)) = texts[k];
}

}  // namespace

// Reads no model state and overwrites whole tables, so calling it again gives the same result.
void header(Model& m) {
  fill(m.heds, kHru);
  fill(m.hedb, kSubbasin);
  fill(m.hedr, kReach);
  fill(m.hedrsv, kReservoir);
  fill(m.hedwtr, kImpoundment);
}

}  // namespace ws

#include "ModuleDispTablespaceIOStats.h"

#include "clsTablespaceIOStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispTablespaceIOStats {
namespace {

using C = clsTablespaceIOStats;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO",     "TABLESPACE",  "READS",        "AV READS/S",   "AV RD(MS)",
                                         "Av BLKS/RD", "WRITES", "AV WRITES/S", "BUFFER WAITS", "AV BUF WT(MS)"};
constexpr int kFields[] = {F("TABLESPACE"),   F("PHY_READNUM"),          F("PHY_READNUM_PAR_SEC"),
                           F("READTIME_PER_PHY_READNUM"), F("PHY_READBLK_PER_PHY_READNUM"), F("PHY_WRITENUM"),
                           F("PHY_WRITENUM_PAR_SEC"),    F("WAIT_NUM"), F("DBFILE_WAIT_TIME_PER_WAIT_NUM")};
constexpr ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO",          "TABLESPACE",   "END TIME",     "READS",
                                               "AV READS/S",  "AV RD(MS)",    "Av BLKS/RD",   "WRITES",
                                               "AV WRITES/S", "BUFFER WAITS", "AV BUF WT(MS)", "STATUS"};
constexpr int kKey[] = {F("TABLESPACE")};
constexpr int kValues[] = {F("PHY_READNUM"),          F("PHY_READNUM_PAR_SEC"), F("READTIME_PER_PHY_READNUM"),
                           F("PHY_READBLK_PER_PHY_READNUM"), F("PHY_WRITENUM"), F("PHY_WRITENUM_PAR_SEC"),
                           F("WAIT_NUM"),             F("DBFILE_WAIT_TIME_PER_WAIT_NUM")};
constexpr SeriesLayout kSeries{kSeriesHeaders, {}, kKey, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getTABLESPACE_IO_STATS_ALL, ByVersion<const ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(
        section::keyedTable(&C::getTABLESPACE_IO_STATS_COL, ByVersion<const SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispTablespaceIOStats

#include "ModuleDispFileIOStats.h"

#include "clsFileIOStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispFileIOStats {
namespace {

using C = clsFileIOStats;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

// Oracle 9 has no maximum read time.
constexpr std::string_view kHeaders9[] = {"NO",         "TABLESPACE", "FILENAME",    "READS",        "AV READS/S",
                                          "AV RD(MS)",  "AV BLKS/RD", "WRITES",      "AV WRITES/S",  "BUFFER WAITS",
                                          "AV BUF WT(MS)"};
constexpr int kFields9[] = {F("TABLESPACE"),   F("FILENAME"),     F("PHY_READNUM"),
                            F("PHY_READNUM_PAR_SEC"), F("READTIME_PER_PHY_READNUM"), F("PHY_READBLK_PER_PHY_READNUM"),
                            F("PHY_WRITENUM"), F("PHY_WRITENUM_PAR_SEC"), F("WAIT_NUM"),
                            F("DBFILE_WAIT_TIME_PER_WAIT_NUM")};
constexpr std::string_view kHeaders[] = {"NO",         "TABLESPACE", "FILENAME",    "READS",        "AV READS/S",
                                         "AV RD(MS)",  "MX RD(MS)",  "AV BLKS/RD",  "WRITES",       "AV WRITES/S",
                                         "BUFFER WAITS", "AV BUF WT(MS)"};
constexpr int kFields[] = {F("TABLESPACE"),   F("FILENAME"),     F("PHY_READNUM"),
                           F("PHY_READNUM_PAR_SEC"), F("READTIME_PER_PHY_READNUM"), F("MRT"),
                           F("PHY_READBLK_PER_PHY_READNUM"), F("PHY_WRITENUM"), F("PHY_WRITENUM_PAR_SEC"),
                           F("WAIT_NUM"),     F("DBFILE_WAIT_TIME_PER_WAIT_NUM")};
constexpr ListLayout kList9{kHeaders9, kFields9};
constexpr ListLayout kList{kHeaders, kFields};

constexpr std::string_view kSeriesHeaders9[] = {"NO",          "TABLESPACE",   "FILENAME",     "END TIME", "READS",
                                                "AV READS/S",  "AV RD(MS)",    "AV BLKS/RD",   "WRITES",
                                                "AV WRITES/S", "BUFFER WAITS", "AV BUF WT(MS)", "STATUS"};
constexpr std::string_view kSeriesHeaders[] = {"NO",          "TABLESPACE",  "FILENAME",     "END TIME",
                                               "READS",       "AV READS/S",  "AV RD(MS)",    "MX RD(MS)",
                                               "AV BLKS/RD",  "WRITES",      "AV WRITES/S",  "BUFFER WAITS",
                                               "AV BUF WT(MS)", "STATUS"};
constexpr int kKeys[] = {F("TABLESPACE"), F("FILENAME")};
constexpr int kValues9[] = {F("PHY_READNUM"),  F("PHY_READNUM_PAR_SEC"), F("READTIME_PER_PHY_READNUM"),
                            F("PHY_READBLK_PER_PHY_READNUM"), F("PHY_WRITENUM"), F("PHY_WRITENUM_PAR_SEC"),
                            F("WAIT_NUM"),     F("DBFILE_WAIT_TIME_PER_WAIT_NUM")};
constexpr int kValues[] = {F("PHY_READNUM"),  F("PHY_READNUM_PAR_SEC"), F("READTIME_PER_PHY_READNUM"), F("MRT"),
                           F("PHY_READBLK_PER_PHY_READNUM"), F("PHY_WRITENUM"), F("PHY_WRITENUM_PAR_SEC"),
                           F("WAIT_NUM"),     F("DBFILE_WAIT_TIME_PER_WAIT_NUM")};
constexpr SeriesLayout kSeries9{kSeriesHeaders9, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues9};
constexpr SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

// The key is the file name in column 2.
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getFILE_IO_STATS_ALL, ByVersion<const ListLayout*>{&kList9, &kList, &kList}, {""}),
    section::cellKey<2>(
        section::keyedTable(&C::getFILE_IO_STATS_COL, ByVersion<const SeriesLayout*>{&kSeries9, &kSeries, &kSeries})),
};

} // namespace ModuleDispFileIOStats

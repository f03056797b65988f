#include "ModuleDispFileReadHistogramStats.h"

#include "clsFileReadHistogramStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispFileReadHistogramStats {
namespace {

using C = clsFileReadHistogramStats;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO",       "TABLESPACE", "FILENAME",   "0 - 2 MS", "2 - 4 MS",
                                         "4 - 8 MS", "8 - 16 MS",  "16 - 32 MS", "32+ MS"};
constexpr int kFields[] = {F("TABLESPACE"), F("FILENAME"), F("TO2"),  F("TO4"),
                           F("TO8"),        F("TO16"),     F("TO32"), F("OVER32")};
constexpr ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO",       "TABLESPACE", "FILENAME",   "END TIME",
                                               "0 - 2 MS", "2 - 4 MS",   "4 - 8 MS",   "8 - 16 MS",
                                               "16 - 32 MS", "32+ MS",   "STATUS"};
constexpr int kKeys[] = {F("TABLESPACE"), F("FILENAME")};
constexpr int kValues[] = {F("TO2"), F("TO4"), F("TO8"), F("TO16"), F("TO32"), F("OVER32")};
constexpr SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

// The key is the file name in column 2.
const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getFILE_READ_HISTOGRAM_STATS_ALL, ByVersion<const ListLayout*>::all(&kList), {""}),
    section::cellKey<2>(
        section::keyedTable(&C::getFILE_READ_HISTOGRAM_STATS_COL, ByVersion<const SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispFileReadHistogramStats

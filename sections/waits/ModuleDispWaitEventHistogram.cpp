#include "ModuleDispWaitEventHistogram.h"

#include "clsWaitEventHistogram.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispWaitEventHistogram {
namespace {

using C = clsWaitEventHistogram;

constexpr section::FieldNames F{C::kRecord};

// The key column first.
constexpr section::RowSetColumn kColumns[] = {
    {"EVENT", F("EVENT_NAME")},
    {"TOTAL WAITS", F("TOTAL_WAITS")},
    {"<1ms", F("COL01MS")},
    {"<2ms", F("COL02MS")},
    {"<4ms", F("COL04MS")},
    {"<8ms", F("COL08MS")},
    {"<16ms", F("COL16MS")},
    {"<32ms", F("COL32MS")},
    {"<=1s", F("COL01S")},
    {">1s", F("COL01SOVER")},
};
constexpr auto kLayout = section::rowSetLayout(kColumns);
constexpr section::ListLayout kList = kLayout.grid();
constexpr section::SeriesLayout kSeries = kLayout.series();
constexpr auto kLists = section::ByVersion<const section::ListLayout*>::all(&kList);
constexpr auto kSeriesLayouts = section::ByVersion<const section::SeriesLayout*>::all(&kSeries);

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getWAIT_EVENT_HISTOGRAM, kLists, {""}),
    section::cellKey<1>(section::keyedTable(&C::getT_WAIT_EVENT_HISTOGRAM, kSeriesLayouts)),
};

} // namespace ModuleDispWaitEventHistogram

#include "ModuleDispOSStatisticsdetail.h"

#include "clsOSStatisticsdetail.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispOSStatisticsdetail {
namespace {

using C = clsOSStatisticsdetail;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "SNAP ID", "SNAPSHOT DAY TIME", "LOAD", "%BUSY", "%USER", "%SYSTEM",
                                         "%WIO", "%WCPU"};
constexpr int kFields[] = {F("SNAP_ID"),  F("SNAP_TIME"), F("LOAD"),     F("PCT_BUSY"),
                           F("PCT_USER"), F("PCT_SYS"),   F("PCT_IOWT"), F("PCT_CPUWT")};
constexpr ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO",    "SNAP ID", "END TIME", "SNAPSHOT DAY TIME", "LOAD", "%BUSY",
                                               "%USER", "%SYSTEM", "%WIO",     "%WCPU",             "STATUS"};
constexpr int kKey[] = {F("SNAP_ID")};
constexpr int kValues[] = {F("SNAP_TIME"), F("LOAD"),    F("PCT_BUSY"), F("PCT_USER"),
                           F("PCT_SYS"),   F("PCT_IOWT"), F("PCT_CPUWT")};
constexpr SeriesLayout kSeries{kSeriesHeaders, {}, kKey, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

// The series has no key: every data row draws the same one.
const section::SectionEntry kSection{
    section::Availability::V11, false, {&C::descriptor()},
    section::listGrid(&C::getOS_STATISTICS_DETAIL_ALL, ByVersion<const ListLayout*>::all(&kList)),
    section::fixed(section::keyedTable(&C::getOS_STATISTICS_DETAIL_COL, ByVersion<const SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispOSStatisticsdetail

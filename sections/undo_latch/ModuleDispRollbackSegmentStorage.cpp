#include "ModuleDispRollbackSegmentStorage.h"

#include "sections/common/SectionWiring.h"
#include "clsRollbackSegmentStorage.h"

namespace ModuleDispRollbackSegmentStorage {
namespace {

using C = clsRollbackSegmentStorage;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {"NO",         "RBS NO",       "SEGMENT SIZE",
                                             "AVG ACTIVE", "OPTIMAL SIZE", "MAXIMUM SIZE"};
constexpr int kGridFields[] = {F("USN"), F("RSSIZE"), F("ACTIVE"), F("OPTSIZE"), F("HWMSIZE")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kSeriesHeaders[] = {"NO",         "RBS NO",       "END TIME",     "SEGMENT SIZE",
                                               "AVG ACTIVE", "OPTIMAL SIZE", "MAXIMUM SIZE", "STATUS"};
constexpr int kSeriesKeys[] = {F("USN")};
constexpr int kSeriesValues[] = {F("RSSIZE"), F("ACTIVE"), F("OPTSIZE"), F("HWMSIZE")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                        kSeriesValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getROLLBACK_SEGMENT_STORAGE_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid),
                      {"0"}),
    section::cellKey<1>(section::keyedTable(&C::getROLLBACK_SEGMENT_STORAGE_COL,
                                            section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispRollbackSegmentStorage

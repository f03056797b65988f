#include "ModuleDispCacheSizeChanges.h"

#include "clsCacheSizeChanges.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispCacheSizeChanges {
namespace {

using C = clsCacheSizeChanges;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "CACHE", "START SIZE(MB)", "END SIZE(MB)", "DIFF SIZE(MB)"};
constexpr int kFields[] = {F("CACHE"), F("START_SIZE_MB"), F("END_SIZE_MB"), F("DIFF_SIZE_MB")};
constexpr section::ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO", "CACHE", "END TIME", "START SIZE(MB)", "END SIZE(MB)", "DIFF SIZE(MB)", "STATUS"};
constexpr int kKeys[] = {F("CACHE")};
constexpr int kValues[] = {F("START_SIZE_MB"), F("END_SIZE_MB"), F("DIFF_SIZE_MB")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1,
                                     kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getCACHE_SIZE_CHANGES_ALL, section::ByVersion<const section::ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(section::keyedTable(&C::getCACHE_SIZE_CHANGES_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries)))};

} // namespace ModuleDispCacheSizeChanges

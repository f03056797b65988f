#include "ModuleDispSGAMemorySummary.h"

#include "clsSGAMemorySummary.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSGAMemorySummary {
namespace {

using C = clsSGAMemorySummary;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "SGA REGIONS", "START SIZE(MB)", "END SIZE(MB)", "DIFF SIZE(MB)"};
constexpr int kFields[] = {F("SGA_REGIONS"), F("START_SIZE_MB"), F("END_SIZE_MB"), F("DIFF_SIZE_MB")};
constexpr section::ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO", "SGA REGIONS", "END TIME", "START SIZE(MB)", "END SIZE(MB)", "DIFF SIZE(MB)", "STATUS"};
constexpr int kKeys[] = {F("SGA_REGIONS")};
constexpr int kValues[] = {F("START_SIZE_MB"), F("END_SIZE_MB"), F("DIFF_SIZE_MB")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1,
                                     kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getSGA_MEMORY_SUMMARY_ALL, section::ByVersion<const section::ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(section::keyedTable(&C::getSGA_MEMORY_SUMMARY_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries)))};

} // namespace ModuleDispSGAMemorySummary

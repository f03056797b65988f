#include "ModuleDispSGATargetAdvisory.h"

#include "clsSGATargetAdvisory.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSGATargetAdvisory {
namespace {

using C = clsSGATargetAdvisory;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "SGA TARGET SIZE(MB)", "SGA SIZE FACTOR", "EST DB TIME(S)", "EST DB TIME FACTOR", "EST PHYSICAL READS"};
constexpr int kFields[] = {F("SGA_TARGET_SIZE_MB"), F("SGA_SIZE_FACTOR"), F("EST_DB_TIME_SEC"), F("EST_DB_TIME_FACTOR"), F("EST_PHYSICAL_READS")};
constexpr section::ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO", "SGA TARGET SIZE(MB)", "SGA SIZE FACTOR", "END TIME", "EST DB TIME(S)", "EST DB TIME FACTOR", "EST PHYSICAL READS", "STATUS"};
constexpr int kKeys[] = {F("SGA_TARGET_SIZE_MB"), F("SGA_SIZE_FACTOR")};
constexpr int kValues[] = {F("EST_DB_TIME_SEC"), F("EST_DB_TIME_FACTOR"), F("EST_PHYSICAL_READS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1,
                                     kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getSGA_TARGET_ADVISORY_ALL, section::ByVersion<const section::ListLayout*>::all(&kList), {"", ""}),
    section::cellKey<1, 2>(section::keyedTable(&C::getSGA_TARGET_ADVISORY_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries)))};

} // namespace ModuleDispSGATargetAdvisory

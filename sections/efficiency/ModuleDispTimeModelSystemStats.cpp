#include "ModuleDispTimeModelSystemStats.h"

#include "clsTimeModelSystemStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispTimeModelSystemStats {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::V10_11,
    &clsTimeModelSystemStats::getTIME_MODEL_SYSTEM_STATS_ALL,
    &clsTimeModelSystemStats::getTIME_MODEL_SYSTEM_STATS_COL);

} // namespace ModuleDispTimeModelSystemStats

#include "ModuleDispSGAMemorySummary.h"

#include "clsSGAMemorySummary.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSGAMemorySummary {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All,
    &clsSGAMemorySummary::getSGA_MEMORY_SUMMARY_ALL,
    &clsSGAMemorySummary::getSGA_MEMORY_SUMMARY_COL);

} // namespace ModuleDispSGAMemorySummary

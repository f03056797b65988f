#pragma once

#include "sections/common/SectionEntry.h"

// "PGA Aggr Target Histogram": the work-area executions of the selected pair
// by optimal size bucket, and one bucket over every pair.
namespace ModuleDispPGAAggrTargetHistogram {

extern const section::SectionEntry kSection;

} // namespace ModuleDispPGAAggrTargetHistogram

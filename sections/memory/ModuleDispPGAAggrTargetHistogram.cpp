#include "ModuleDispPGAAggrTargetHistogram.h"

#include "clsPGAAggrTargetHistogram.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispPGAAggrTargetHistogram {

// Double-clicking a bucket draws it by its two bound texts (cells 1 and 2).
const section::SectionEntry kSection = section::rowSetSection<2>(
    section::Availability::All, &clsPGAAggrTargetHistogram::getPGA_AGGR_TARGET_HISTOGRAM_ALL,
    &clsPGAAggrTargetHistogram::getPGA_AGGR_TARGET_HISTOGRAM_COL);

} // namespace ModuleDispPGAAggrTargetHistogram

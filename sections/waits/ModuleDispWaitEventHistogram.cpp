#include "ModuleDispWaitEventHistogram.h"

#include "clsWaitEventHistogram.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispWaitEventHistogram {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::V10_11,
    &clsWaitEventHistogram::getWAIT_EVENT_HISTOGRAM,
    &clsWaitEventHistogram::getT_WAIT_EVENT_HISTOGRAM);

} // namespace ModuleDispWaitEventHistogram

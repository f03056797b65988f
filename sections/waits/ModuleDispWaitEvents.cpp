#include "ModuleDispWaitEvents.h"

#include "clsWaitEvents.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispWaitEvents {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All, &clsWaitEvents::getWAIT_EVENTS, &clsWaitEvents::getT_WAIT_EVENTS);

} // namespace ModuleDispWaitEvents

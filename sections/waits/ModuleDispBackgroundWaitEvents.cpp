#include "ModuleDispBackgroundWaitEvents.h"

#include "clsBackgroundWaitEvents.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispBackgroundWaitEvents {

const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All,
    &clsBackgroundWaitEvents::getBACKGROUND_WAIT_EVENTS,
    &clsBackgroundWaitEvents::getT_BACKGROUND_WAIT_EVENTS);

} // namespace ModuleDispBackgroundWaitEvents

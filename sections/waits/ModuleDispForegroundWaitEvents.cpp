#include "ModuleDispForegroundWaitEvents.h"

#include "clsForegroundWaitEvents.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispForegroundWaitEvents {

const section::SectionEntry kSection = section::rowSetSection(section::Availability::V11,
                                                              &clsForegroundWaitEvents::getFOREGROUND_WAIT_EVENTS_ALL,
                                                              &clsForegroundWaitEvents::getFOREGROUND_WAIT_EVENTS_COL);

} // namespace ModuleDispForegroundWaitEvents

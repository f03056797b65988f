#pragma once

#include "sections/common/SectionEntry.h"

// The "Background Wait Events" section: the background events of the
// interval, and one event over every interval.
namespace ModuleDispBackgroundWaitEvents {

extern const section::SectionEntry kSection;

} // namespace ModuleDispBackgroundWaitEvents

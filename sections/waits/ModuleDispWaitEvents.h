#pragma once

#include "sections/common/SectionEntry.h"

// The "Wait Events" section: the events of the interval, and one event over
// every interval.
namespace ModuleDispWaitEvents {

extern const section::SectionEntry kSection;

} // namespace ModuleDispWaitEvents

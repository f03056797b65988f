#pragma once

#include "sections/common/SectionEntry.h"

// The "Top 5 Timed Events" section: the five largest timed events of the
// interval, and one event (or CPU time) over every interval.
namespace ModuleDispTopNWaitEvents {

extern const section::SectionEntry kSection;

} // namespace ModuleDispTopNWaitEvents

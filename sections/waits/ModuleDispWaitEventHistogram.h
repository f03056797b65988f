#pragma once

#include "sections/common/SectionEntry.h"

// The "Wait Event Histogram" section: each event's waits over the wait-time
// buckets, and one event over every interval.
namespace ModuleDispWaitEventHistogram {

extern const section::SectionEntry kSection;

} // namespace ModuleDispWaitEventHistogram

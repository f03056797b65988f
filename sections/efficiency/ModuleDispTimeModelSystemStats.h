#pragma once

#include "sections/common/SectionEntry.h"

// The "Time Model System Stats" section: the statistics that grew over the
// interval, and one statistic over every interval.
namespace ModuleDispTimeModelSystemStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispTimeModelSystemStats

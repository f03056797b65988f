#pragma once

#include "sections/common/SectionEntry.h"

// "OS Statistics": its grid and the series of the statistic in column 1.
namespace ModuleDispOSStatistics {

extern const section::SectionEntry kSection;

} // namespace ModuleDispOSStatistics

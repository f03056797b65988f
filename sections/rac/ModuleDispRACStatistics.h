#pragma once

#include "sections/common/SectionEntry.h"

// The "RAC Statistics" section: the number of open instances at both
// snapshots, and its time series.
namespace ModuleDispRACStatistics {

extern const section::SectionEntry kSection;

} // namespace ModuleDispRACStatistics

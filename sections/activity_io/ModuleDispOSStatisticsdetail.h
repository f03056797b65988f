#pragma once

#include "sections/common/SectionEntry.h"

// "OS Statistics - detail": the snapshots of the selected interval; any row draws the end-snapshot row of every interval.
namespace ModuleDispOSStatisticsdetail {

extern const section::SectionEntry kSection;

} // namespace ModuleDispOSStatisticsdetail

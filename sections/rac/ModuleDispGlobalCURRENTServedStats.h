#pragma once

#include "sections/common/SectionEntry.h"

// The "Global CURRENT Served Stats" section: pins, flushes and writes with their
// time buckets, each row with its time series.
namespace ModuleDispGlobalCURRENTServedStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispGlobalCURRENTServedStats

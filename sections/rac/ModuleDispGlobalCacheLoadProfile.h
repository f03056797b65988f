#pragma once

#include "sections/common/SectionEntry.h"

// The "Global Cache Load Profile" section: six labelled rows per second and per
// transaction, each with its time series.
namespace ModuleDispGlobalCacheLoadProfile {

extern const section::SectionEntry kSection;

} // namespace ModuleDispGlobalCacheLoadProfile

#pragma once

#include "sections/common/SectionEntry.h"

// The "Cache Sizes" section: its interval grid and the time series of its
// four rows.
namespace ModuleDispCacheSize {

extern const section::SectionEntry kSection;

} // namespace ModuleDispCacheSize

#pragma once

#include "sections/common/SectionEntry.h"

// The "Global Cache Transfer Stats" section: one row per sending instance and
// block class; a double-click shows that block class over every interval.
namespace ModuleDispGlobalCacheTransferStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispGlobalCacheTransferStats

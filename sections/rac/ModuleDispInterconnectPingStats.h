#pragma once

#include "sections/common/SectionEntry.h"

// The "Interconnect Ping Stats" section: one row per target instance; a
// double-click shows that target over every interval.
namespace ModuleDispInterconnectPingStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispInterconnectPingStats

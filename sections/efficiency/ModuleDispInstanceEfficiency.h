#pragma once

#include "sections/common/SectionEntry.h"

// The "Instance Efficiency" section: its interval grid (row 4 by version)
// and the time series of its thirteen rows.
namespace ModuleDispInstanceEfficiency {

extern const section::SectionEntry kSection;

} // namespace ModuleDispInstanceEfficiency

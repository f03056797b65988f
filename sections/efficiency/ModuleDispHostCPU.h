#pragma once

#include "sections/common/SectionEntry.h"

// The "Host CPU" section: its interval grid and the time series of its
// seven rows.
namespace ModuleDispHostCPU {

extern const section::SectionEntry kSection;

} // namespace ModuleDispHostCPU

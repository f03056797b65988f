#pragma once

#include "sections/common/SectionEntry.h"

// The "Instance CPU" section: its interval grid and the time series of its
// three rows.
namespace ModuleDispInstanceCPU {

extern const section::SectionEntry kSection;

} // namespace ModuleDispInstanceCPU

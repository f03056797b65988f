#pragma once

#include "sections/common/SectionEntry.h"

// The "Snapshot" section: its interval grid and the time series of its three
// rows.
namespace ModuleDispSnapshot {

extern const section::SectionEntry kSection;

} // namespace ModuleDispSnapshot

#pragma once

#include "sections/common/SectionEntry.h"

// The "Load Profile" section: its interval grid (one layout for Oracle 9 and
// 10, another for 11) and the time series of each of its rows.
namespace ModuleDispLoadProfile {

extern const section::SectionEntry kSection;

} // namespace ModuleDispLoadProfile

#pragma once

#include "sections/common/SectionEntry.h"

// The "Mutex Sleep" section (10 and 11): one row per mutex type and location
// that slept; a double-click shows the type over every interval (the first
// row of a type beginning with that text, whichever location).
namespace ModuleDispMutexSleep {

extern const section::SectionEntry kSection;

} // namespace ModuleDispMutexSleep

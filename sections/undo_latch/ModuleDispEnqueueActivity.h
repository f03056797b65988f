#pragma once

#include "sections/common/SectionEntry.h"

// The "Enqueue Activity" section, in its Oracle 9 and its 10/11 form; a
// double-click shows the enqueue type over every interval.
namespace ModuleDispEnqueueActivity {

extern const section::SectionEntry kSection;

} // namespace ModuleDispEnqueueActivity

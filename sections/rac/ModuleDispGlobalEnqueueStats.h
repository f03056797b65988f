#pragma once

#include "sections/common/SectionEntry.h"

// The "Global Enqueue Stats" section: one row per statistic; a double-click
// shows that statistic over every interval.
namespace ModuleDispGlobalEnqueueStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispGlobalEnqueueStats

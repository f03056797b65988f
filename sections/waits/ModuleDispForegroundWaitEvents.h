#pragma once

#include "sections/common/SectionEntry.h"

// The "Foreground Wait Events" section (Oracle 11): the foreground events of
// the interval, and one event over every interval.
namespace ModuleDispForegroundWaitEvents {

extern const section::SectionEntry kSection;

} // namespace ModuleDispForegroundWaitEvents

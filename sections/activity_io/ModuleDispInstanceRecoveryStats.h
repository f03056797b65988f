#pragma once

#include "sections/common/SectionEntry.h"

// "Instance Recovery Stats": the begin and end rows of an interval; the "B" row draws the begin values of every interval, the "E" row the end values.
namespace ModuleDispInstanceRecoveryStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispInstanceRecoveryStats

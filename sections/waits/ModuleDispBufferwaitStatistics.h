#pragma once

#include "sections/common/SectionEntry.h"

// The "Buffer wait Statistics" section: the buffer classes that waited in
// the interval, and one class over every interval.
namespace ModuleDispBufferwaitStatistics {

extern const section::SectionEntry kSection;

} // namespace ModuleDispBufferwaitStatistics

#pragma once

#include "sections/common/SectionEntry.h"

// "SQL Memory Statistics": four figures of a pair in labelled rows, and each
// figure over every pair.
namespace ModuleDispSQLMemoryStatistics {

extern const section::SectionEntry kSection;

} // namespace ModuleDispSQLMemoryStatistics

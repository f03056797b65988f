#pragma once

#include "sections/common/SectionEntry.h"

// "SGA Memory Summary": the SGA regions of a pair, and one region over every
// pair.
namespace ModuleDispSGAMemorySummary {

extern const section::SectionEntry kSection;

} // namespace ModuleDispSGAMemorySummary

#pragma once

#include "sections/common/SectionEntry.h"

// "Shared Pool Advisory": the shared pool advice of a pair's end snapshot, and
// one candidate size and factor over every pair; Oracle 9 has no load-time
// columns.
namespace ModuleDispSharedPoolAdvisory {

extern const section::SectionEntry kSection;

} // namespace ModuleDispSharedPoolAdvisory

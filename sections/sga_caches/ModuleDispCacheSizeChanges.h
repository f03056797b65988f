#pragma once

#include "sections/common/SectionEntry.h"

// "Cache Size Changes": the automatically sized pools of a pair, and one pool
// (by its display name) over every pair.
namespace ModuleDispCacheSizeChanges {

extern const section::SectionEntry kSection;

} // namespace ModuleDispCacheSizeChanges

#pragma once

#include "sections/common/SectionEntry.h"

// "PGA Aggr Target Stats[1]": the PGA cache hit figures of the selected pair
// and their series. "PGA Aggr Target Stats[2]": the PGA memory at the pair's
// begin ("B") and end ("E") snapshot, and either snapshot over every pair.
namespace ModuleDispPGAAggrTargetStats {

extern const section::SectionEntry kStats1Section;
extern const section::SectionEntry kStats2Section;

} // namespace ModuleDispPGAAggrTargetStats

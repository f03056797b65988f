#pragma once

#include "sections/common/SectionEntry.h"

// "Instance Activity Stats[1]", "[2]" and "[3]": one class, three grids,
// each with the time series of the statistic in column 1.
namespace ModuleDispInstanceActivityStats {

extern const section::SectionEntry kSection1;
extern const section::SectionEntry kSection2;
extern const section::SectionEntry kSection3;

} // namespace ModuleDispInstanceActivityStats

#pragma once

#include "sections/common/SectionEntry.h"

// "File Read Histogram Stats": its grid and the series of the file in column 2.
namespace ModuleDispFileReadHistogramStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispFileReadHistogramStats

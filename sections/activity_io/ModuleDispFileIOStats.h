#pragma once

#include "sections/common/SectionEntry.h"

// "File IO Stats": its grid (with "MX RD(MS)" on 10 and 11) and the series of the file in column 2.
namespace ModuleDispFileIOStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispFileIOStats

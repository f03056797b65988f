#pragma once

#include "sections/common/SectionEntry.h"

// "Tablespace IO Stats": its grid and the series of the tablespace in column 1.
namespace ModuleDispTablespaceIOStats {

extern const section::SectionEntry kSection;

} // namespace ModuleDispTablespaceIOStats

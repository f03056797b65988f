#include "ModuleDispPGAMemoryAdvisory.h"

#include "clsPGAMemoryAdvisory.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispPGAMemoryAdvisory {

// Double-clicking an estimate draws it by its size and factor (cells 1 and 2).
const section::SectionEntry kSection = section::rowSetSection<2>(
    section::Availability::All, &clsPGAMemoryAdvisory::getPGA_MEMORY_ADVISORY_ALL,
    &clsPGAMemoryAdvisory::getPGA_MEMORY_ADVISORY_COL);

} // namespace ModuleDispPGAMemoryAdvisory

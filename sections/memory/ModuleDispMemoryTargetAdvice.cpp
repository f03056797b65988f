#include "ModuleDispMemoryTargetAdvice.h"

#include "clsMemoryTargetAdvice.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispMemoryTargetAdvice {

// Double-clicking an advice row draws it by its size and factor (cells 1 and 2).
const section::SectionEntry kSection = section::rowSetSection<2>(
    section::Availability::V11, &clsMemoryTargetAdvice::getMEMORY_TARGET_ADVICE_ALL,
    &clsMemoryTargetAdvice::getMEMORY_TARGET_ADVICE_COL);

} // namespace ModuleDispMemoryTargetAdvice

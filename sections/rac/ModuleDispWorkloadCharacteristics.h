#pragma once

#include "sections/common/SectionEntry.h"

// The "GCS/GES Workload Characteristics" section: eleven labelled figures, each
// with its time series.
namespace ModuleDispWorkloadCharacteristics {

extern const section::SectionEntry kSection;

} // namespace ModuleDispWorkloadCharacteristics

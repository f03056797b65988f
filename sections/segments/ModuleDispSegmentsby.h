#pragma once

#include "sections/common/SectionEntry.h"

// The eight "Segments by" sections: the ten segments whose statistic grew
// most in the selected pair, and one segment's history over every pair.
// The global cache three are offered on RAC instances of 10 and 11.
namespace ModuleDispSegmentsby {

extern const section::SectionEntry kLogicalReadsSection;
extern const section::SectionEntry kPhysicalReadsSection;
extern const section::SectionEntry kRowLockWaitsSection;
extern const section::SectionEntry kITLWaitsSection;
extern const section::SectionEntry kBufferBusyWaitsSection;
extern const section::SectionEntry kGCBufferBusyWaitsSection;
extern const section::SectionEntry kCRBlocksReceivedSection;
extern const section::SectionEntry kCUBlocksReceivedSection;

} // namespace ModuleDispSegmentsby

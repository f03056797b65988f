#include "ModuleDispRollbackSegmentStorage.h"

#include "clsRollbackSegmentStorage.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispRollbackSegmentStorage {

// The grid binds the key as "0".
const section::SectionEntry kSection = section::rowSetSection(
    section::Availability::All, &clsRollbackSegmentStorage::getROLLBACK_SEGMENT_STORAGE_ALL,
    &clsRollbackSegmentStorage::getROLLBACK_SEGMENT_STORAGE_COL, {.grid = clsRollbackSegmentStorage::Keys{.usn = "0"}});

} // namespace ModuleDispRollbackSegmentStorage

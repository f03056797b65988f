#include "ModuleDispTopProcessMemory.h"

#include "sections/common/SectionWiring.h"
#include "clsTopProcessMemory.h"

namespace ModuleDispTopProcessMemory {
namespace {

using C = clsTopProcessMemory;

// Each line describes a snapshot: a "DB RESTART" interval shows its lines,
// and the begin side's series is timed by each interval's begin snapshot.
constexpr auto kLayout = section::snapshotLayout(section::rowSetLayout<3>(C::kColumns));

} // namespace

// The grid binds the process id, a NUMBER, as "0".
const section::SectionEntry kSection = section::snapshotSection<kLayout>(
    section::Availability::V10_11, &C::getTOP_PROCESS_MEMORY_ALL, &C::getTOP_PROCESS_MEMORY_COL, 
    C::Keys{.side = "", .pid = "0", .category = ""});

} // namespace ModuleDispTopProcessMemory

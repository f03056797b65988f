#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sections/common/SectionEntry.h"
#include "sections/sql/SQLorderedbyTexts.h"

// The "SQL ordered by" sections. Their grids: for the selected interval, one
// row per ranked statement with its key in column 1 (the OLD_HASH_VALUE on 11
// and 10, the HASH_VALUE on 9), its module, the ordering's instance total and
// share, and every other figure. The orderings with an EXEC section have two
// entries; the others always show their TOTAL ranking. A version without a
// layout for the ordering binds, fetches nothing and leaves the grid as it
// was.
namespace ModuleDispSQLorderedby {

// The entries of the sixteen sections; TOTAL and EXEC of one ordering share
// the statement, the EXEC section ranks by the figure per execution.
extern const section::SectionEntry kCPUTotal, kCPUExec, kElapsedTotal, kElapsedExec, kGetsTotal, kGetsExec,
    kReadsTotal, kReadsExec, kIOWaitTotal, kIOWaitExec, kClusterTotal, kClusterExec, kExecutions, kParseCalls,
    kSharableMemory, kVersionCount;

// The grid's header texts for an ordering on a major version, "NO" first;
// empty where the version has no grid for it.
std::vector<std::string_view> rankingHeaders(sqlorderedby::Ordering ordering, std::string_view version);

} // namespace ModuleDispSQLorderedby

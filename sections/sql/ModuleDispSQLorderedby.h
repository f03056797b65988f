#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sections/sql/SQLorderedbyTexts.h"

// The ranking grids of the "SQL ordered by" sections: for the selected
// interval, one row per ranked statement with its key in column 1 (the
// OLD_HASH_VALUE on 11 and 10, the HASH_VALUE on 9), its module, the
// ordering's instance total and share, and every other figure. The orderings
// with an EXEC section take isTotal (true: the TOTAL section); the others
// always show their TOTAL ranking. A version without a layout for the
// ordering binds, fetches nothing and leaves the grid as it was.
namespace ModuleDispSQLorderedby {

void gDispSQLorderedbyCPU_Grid(bool& isTotal, std::string& version);
void gDispSQLorderedbyElapsed_Grid(bool& isTotal, std::string& version);
void gDispSQLorderedbyGets_Grid(bool& isTotal, std::string& version);
void gDispSQLorderedbyReads_Grid(bool& isTotal, std::string& version);
void gDispSQLorderedbyIOWait_Grid(bool& isTotal, std::string& version);
void gDispSQLorderedbyCluster_Grid(bool& isTotal, std::string& version);
void gDispSQLorderedbyExecutions_Grid(std::string& version);
void gDispSQLorderedbyParseCalls_Grid(std::string& version);
void gDispSQLorderedbySharableMemory_Grid(std::string& version);
void gDispSQLorderedbyVersionCount_Grid(std::string& version);

// The grid's header texts for an ordering on a major version, "NO" first;
// empty where the version has no grid for it.
std::vector<std::string_view> rankingHeaders(sqlorderedby::Ordering ordering, std::string_view version);

} // namespace ModuleDispSQLorderedby

#include "SectionCatalogue.h"

#include <vector>

#include "sections/sga_caches/ModuleDispCacheSizeChanges.h"
#include "sections/sga_caches/ModuleDispDictionaryCacheStats.h"
#include "sections/sga_caches/ModuleDispJavaPoolAdvisory.h"
#include "sections/sga_caches/ModuleDispLibraryCacheActivity.h"
#include "sections/sga_caches/ModuleDispResourceLimitStats.h"
#include "sections/sga_caches/ModuleDispSGAMemorySummary.h"
#include "sections/sga_caches/ModuleDispSGATargetAdvisory.h"
#include "sections/sga_caches/ModuleDispSGAbreakdowndifference.h"
#include "sections/sga_caches/ModuleDispSQLMemoryStatistics.h"
#include "sections/sga_caches/ModuleDispSharedPoolAdvisory.h"
#include "sections/sga_caches/ModuleDispinitParameters.h"
#include "sections/summary/ModuleDispCacheSize.h"
#include "sections/summary/ModuleDispLoadProfile.h"
#include "sections/summary/ModuleDispSnapshot.h"

namespace catalogue {
namespace {

using A = Availability;
using section::dataClasses;
using section::pending;

// In list order; the texts are the dispatch keys and are compared exactly.
// A built section's row points at the entry its display module exports; a
// row not built yet holds a pending entry with its availability (and, for
// the statement rankings, the statement buttons); one whose data class is in
// names it, so that its statements are checked and measured already.
std::vector<SectionRow> buildTable()
{
    return {
        {"Snapshot", 0, &ModuleDispSnapshot::kSection},
        {"Cache Sizes", 1, &ModuleDispCacheSize::kSection},
        {"Load Profile", 2, &ModuleDispLoadProfile::kSection},
        {"Instance Efficiency", 3, pending(A::All)},
        {"Top 5 Timed Events", 4, pending(A::All)},
        {"Host CPU", 5, pending(A::V10_11)},
        {"Instance CPU", 6, pending(A::V10_11)},
        {"Virtual Memory Paging", 7, pending(A::V10_11)},
        {"Memory Statistics", 8, pending(A::V10_11)},
        {"Time Model System Stats", 9, pending(A::V10_11)},
        {"RAC Statistics", 10, pending(A::Rac10_11)},
        {"Global Cache Load Profile", 11, pending(A::Rac10_11)},
        {"Global Cache Efficiency", 12, pending(A::Rac10_11)},
        {"GCS/GES Workload Characteristics", 13, pending(A::Rac10_11)},
        {"GCS/GES Messaging Statistics", 14, pending(A::Rac10_11)},
        {"Wait Events", 20, pending(A::All)},
        {"Background Wait Events", 21, pending(A::All)},
        {"Foreground Wait Events", 22, pending(A::V11)},
        {"Wait Event Histogram", 23, pending(A::V10_11)},
        {"SQL ordered by CPU TOTAL", 30, pending(A::V10_11, true)},
        {"SQL ordered by CPU EXEC", 31, pending(A::V10_11, true)},
        {"SQL ordered by Elapsed TOTAL", 32, pending(A::V10_11, true)},
        {"SQL ordered by Elapsed EXEC", 33, pending(A::V10_11, true)},
        {"SQL ordered by Gets TOTAL", 34, pending(A::All, true)},
        {"SQL ordered by Gets EXEC", 35, pending(A::All, true)},
        {"SQL ordered by Reads TOTAL", 36, pending(A::All, true)},
        {"SQL ordered by Reads EXEC", 37, pending(A::All, true)},
        {"SQL ordered by I/O Wait TOTAL", 38, pending(A::V10_11, true)},
        {"SQL ordered by I/O Wait EXEC", 39, pending(A::V10_11, true)},
        {"SQL ordered by Cluster TOTAL", 40, pending(A::Rac10_11, true)},
        {"SQL ordered by Cluster EXEC", 41, pending(A::Rac10_11, true)},
        {"SQL ordered by Executions", 42, pending(A::All, true)},
        {"SQL ordered by Parse Calls", 43, pending(A::All, true)},
        {"SQL ordered by Sharable Memory", 44, pending(A::All, true)},
        {"SQL ordered by Version Count", 45, pending(A::All, true)},
        {"Instance Activity Stats[1]", 50, pending(A::All)},
        {"Instance Activity Stats[2]", 51, pending(A::V10_11)},
        {"Instance Activity Stats[3]", 52, pending(A::V10_11)},
        {"OS Statistics", 60, pending(A::V10_11)},
        {"OS Statistics - detail", 61, pending(A::V11)},
        {"IO Stat by Function - summary", 62, pending(A::V11)},
        {"IO Stat by Function - detail", 63, pending(A::V11)},
        {"Tablespace IO Stats", 64, pending(A::All)},
        {"File IO Stats", 65, pending(A::All)},
        {"File Read Histogram Stats", 66, pending(A::V10_11)},
        {"Buffer Pool Statistics", 70, pending(A::All)},
        {"Instance Recovery Stats", 71, pending(A::All)},
        {"Memory Target Advice", 72, pending(A::V11)},
        {"Memory Dynamic Components", 73, pending(A::V11)},
        {"Memory Resize Operations", 74, pending(A::V11)},
        {"Buffer Pool Advisory", 75, pending(A::All)},
        {"Buffer wait Statistics", 76, pending(A::All)},
        {"PGA Aggr Target Stats[1]", 80, pending(A::All)},
        {"PGA Aggr Target Stats[2]", 81, pending(A::All)},
        {"PGA Aggr Target Histogram", 82, pending(A::All)},
        {"PGA Memory Advisory", 83, pending(A::All)},
        {"Process Memory Summary Stats", 84, pending(A::V10_11)},
        {"Top Process Memory (by component)", 85, pending(A::V10_11)},
        {"Enqueue Activity", 90, pending(A::All)},
        {"Rollback Segment Stats", 100, pending(A::All)},
        {"Rollback Segment Storage", 101, pending(A::All)},
        {"Undo Segment Summary", 102, pending(A::All)},
        {"Undo Segment Stats", 103, pending(A::All, false, section::notSupported())},
        {"Latch Activity", 111, pending(A::All)},
        {"Latch Sleep Breakdown", 112, pending(A::All)},
        {"Latch Miss Sources", 113, pending(A::All)},
        {"Mutex Sleep", 114, pending(A::V10_11)},
        {"Segments by Logical Reads", 120, pending(A::All)},
        {"Segments by Physical Reads", 121, pending(A::All)},
        {"Segments by Row Lock Waits", 122, pending(A::All)},
        {"Segments by ITL Waits", 123, pending(A::All)},
        {"Segments by Buffer Busy Waits", 124, pending(A::All)},
        {"Segments by GC Buffer Busy Waits", 130, pending(A::Rac10_11)},
        {"Segments by CR Blocks Received", 131, pending(A::Rac10_11)},
        {"Segments By CU Blocks Received", 132, pending(A::Rac10_11)},
        {"Dictionary Cache Stats[1]", 140, &ModuleDispDictionaryCacheStats::kSection1},
        {"Dictionary Cache Stats[2]", 141, &ModuleDispDictionaryCacheStats::kSection2},
        {"Library Cache Activity[1]", 142, &ModuleDispLibraryCacheActivity::kSection1},
        {"Library Cache Activity[2]", 143, &ModuleDispLibraryCacheActivity::kSection2},
        {"Global Enqueue Stats", 150, pending(A::Rac10_11)},
        {"Global CR Served Stats", 151, pending(A::Rac10_11)},
        {"Global CURRENT Served Stats", 152, pending(A::Rac10_11)},
        {"Global Cache Transfer Stats", 153, pending(A::Rac10_11)},
        {"Interconnect Ping Stats", 154, pending(A::Rac11)},
        {"Dynamic Remastering Stats", 155, pending(A::Rac10_11)},
        {"Shared Pool Advisory", 160, &ModuleDispSharedPoolAdvisory::kSection},
        {"Java Pool Advisory", 161, &ModuleDispJavaPoolAdvisory::kSection},
        {"Cache Size Changes", 162, &ModuleDispCacheSizeChanges::kSection},
        {"SGA Target Advisory", 163, &ModuleDispSGATargetAdvisory::kSection},
        {"SGA Memory Summary", 164, &ModuleDispSGAMemorySummary::kSection},
        {"SGA breakdown difference", 165, &ModuleDispSGAbreakdowndifference::kSection},
        {"SQL Memory Statistics", 166, &ModuleDispSQLMemoryStatistics::kSection},
        {"Resource Limit Stats", 170, &ModuleDispResourceLimitStats::kSection},
        {"init.ora Parameters", 180, &ModuleDispinitParameters::kSection},
    };
}

} // namespace

std::span<const SectionRow> sections()
{
    static const std::vector<SectionRow> table = buildTable();
    return table;
}

const SectionRow* find(std::span<const SectionRow> table, std::string_view text)
{
    for (const SectionRow& r : table) {
        if (r.text == text)
            return &r;
    }
    return nullptr;
}

} // namespace catalogue

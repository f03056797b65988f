#include "SectionCatalogue.h"

#include "sections/common/GetterRegistry.h"

#include <vector>

#include "sections/activity_io/ModuleDispBufferPoolStatistics.h"
#include "sections/activity_io/ModuleDispFileIOStats.h"
#include "sections/activity_io/ModuleDispFileReadHistogramStats.h"
#include "sections/activity_io/ModuleDispIOStatbyFunctiondetail.h"
#include "sections/activity_io/ModuleDispIOStatbyFunctionsummary.h"
#include "sections/activity_io/ModuleDispInstanceActivityStats.h"
#include "sections/activity_io/ModuleDispInstanceRecoveryStats.h"
#include "sections/activity_io/ModuleDispOSStatistics.h"
#include "sections/activity_io/ModuleDispOSStatisticsdetail.h"
#include "sections/activity_io/ModuleDispTablespaceIOStats.h"
#include "sections/efficiency/ModuleDispHostCPU.h"
#include "sections/efficiency/ModuleDispInstanceCPU.h"
#include "sections/efficiency/ModuleDispInstanceEfficiency.h"
#include "sections/efficiency/ModuleDispMemoryStatistics.h"
#include "sections/efficiency/ModuleDispTimeModelSystemStats.h"
#include "sections/efficiency/ModuleDispVirtualMemoryPaging.h"
#include "sections/memory/ModuleDispBufferPoolAdvisory.h"
#include "sections/memory/ModuleDispMemoryDynamicComponents.h"
#include "sections/memory/ModuleDispMemoryResizeOperations.h"
#include "sections/memory/ModuleDispMemoryTargetAdvice.h"
#include "sections/memory/ModuleDispPGAAggrTargetHistogram.h"
#include "sections/memory/ModuleDispPGAAggrTargetStats.h"
#include "sections/memory/ModuleDispPGAMemoryAdvisory.h"
#include "sections/memory/ModuleDispProcessMemorySummaryStats.h"
#include "sections/memory/ModuleDispTopProcessMemory.h"
#include "sections/rac/ModuleDispDynamicRemasteringStats.h"
#include "sections/rac/ModuleDispGlobalCRServedStats.h"
#include "sections/rac/ModuleDispGlobalCURRENTServedStats.h"
#include "sections/rac/ModuleDispGlobalCacheEfficiency.h"
#include "sections/rac/ModuleDispGlobalCacheLoadProfile.h"
#include "sections/rac/ModuleDispGlobalCacheTransferStats.h"
#include "sections/rac/ModuleDispGlobalEnqueueStats.h"
#include "sections/rac/ModuleDispInterconnectPingStats.h"
#include "sections/rac/ModuleDispMessagingStatistics.h"
#include "sections/rac/ModuleDispRACStatistics.h"
#include "sections/rac/ModuleDispWorkloadCharacteristics.h"
#include "sections/segments/ModuleDispSegmentsby.h"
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
#include "sections/sql/ModuleDispSQLorderedby.h"
#include "sections/summary/ModuleDispCacheSize.h"
#include "sections/summary/ModuleDispLoadProfile.h"
#include "sections/summary/ModuleDispSnapshot.h"
#include "sections/undo_latch/ModuleDispEnqueueActivity.h"
#include "sections/undo_latch/ModuleDispLatchActivity.h"
#include "sections/undo_latch/ModuleDispLatchMissSources.h"
#include "sections/undo_latch/ModuleDispLatchSleepBreakdown.h"
#include "sections/undo_latch/ModuleDispMutexSleep.h"
#include "sections/undo_latch/ModuleDispRollbackSegmentStats.h"
#include "sections/undo_latch/ModuleDispRollbackSegmentStorage.h"
#include "sections/undo_latch/ModuleDispUndoSegmentStats.h"
#include "sections/undo_latch/ModuleDispUndoSegmentSummary.h"
#include "sections/waits/ModuleDispBackgroundWaitEvents.h"
#include "sections/waits/ModuleDispBufferwaitStatistics.h"
#include "sections/waits/ModuleDispForegroundWaitEvents.h"
#include "sections/waits/ModuleDispTopNWaitEvents.h"
#include "sections/waits/ModuleDispWaitEventHistogram.h"
#include "sections/waits/ModuleDispWaitEvents.h"

namespace catalogue {
namespace {

// In list order; the ids are the dispatch keys.
// Each row points at the entry its section's display module exports.
std::vector<SectionRow> buildTable()
{
    return {
        {"Snapshot", 0, &ModuleDispSnapshot::kSection},
        {"Cache Sizes", 1, &ModuleDispCacheSize::kSection},
        {"Load Profile", 2, &ModuleDispLoadProfile::kSection},
        {"Instance Efficiency", 3, &ModuleDispInstanceEfficiency::kSection},
        {"Top 5 Timed Events", 4, &ModuleDispTopNWaitEvents::kSection},
        {"Host CPU", 5, &ModuleDispHostCPU::kSection},
        {"Instance CPU", 6, &ModuleDispInstanceCPU::kSection},
        {"Virtual Memory Paging", 7, &ModuleDispVirtualMemoryPaging::kSection},
        {"Memory Statistics", 8, &ModuleDispMemoryStatistics::kSection},
        {"Time Model System Stats", 9, &ModuleDispTimeModelSystemStats::kSection},
        {"RAC Statistics", 10, &ModuleDispRACStatistics::kSection},
        {"Global Cache Load Profile", 11, &ModuleDispGlobalCacheLoadProfile::kSection},
        {"Global Cache Efficiency", 12, &ModuleDispGlobalCacheEfficiency::kSection},
        {"GCS/GES Workload Characteristics", 13, &ModuleDispWorkloadCharacteristics::kSection},
        {"GCS/GES Messaging Statistics", 14, &ModuleDispMessagingStatistics::kSection},
        {"Wait Events", 20, &ModuleDispWaitEvents::kSection},
        {"Background Wait Events", 21, &ModuleDispBackgroundWaitEvents::kSection},
        {"Foreground Wait Events", 22, &ModuleDispForegroundWaitEvents::kSection},
        {"Wait Event Histogram", 23, &ModuleDispWaitEventHistogram::kSection},
        {"SQL ordered by CPU TOTAL", 30, &ModuleDispSQLorderedby::kCPUTotal},
        {"SQL ordered by CPU EXEC", 31, &ModuleDispSQLorderedby::kCPUExec},
        {"SQL ordered by Elapsed TOTAL", 32, &ModuleDispSQLorderedby::kElapsedTotal},
        {"SQL ordered by Elapsed EXEC", 33, &ModuleDispSQLorderedby::kElapsedExec},
        {"SQL ordered by Gets TOTAL", 34, &ModuleDispSQLorderedby::kGetsTotal},
        {"SQL ordered by Gets EXEC", 35, &ModuleDispSQLorderedby::kGetsExec},
        {"SQL ordered by Reads TOTAL", 36, &ModuleDispSQLorderedby::kReadsTotal},
        {"SQL ordered by Reads EXEC", 37, &ModuleDispSQLorderedby::kReadsExec},
        {"SQL ordered by I/O Wait TOTAL", 38, &ModuleDispSQLorderedby::kIOWaitTotal},
        {"SQL ordered by I/O Wait EXEC", 39, &ModuleDispSQLorderedby::kIOWaitExec},
        {"SQL ordered by Cluster TOTAL", 40, &ModuleDispSQLorderedby::kClusterTotal},
        {"SQL ordered by Cluster EXEC", 41, &ModuleDispSQLorderedby::kClusterExec},
        {"SQL ordered by Executions", 42, &ModuleDispSQLorderedby::kExecutions},
        {"SQL ordered by Parse Calls", 43, &ModuleDispSQLorderedby::kParseCalls},
        {"SQL ordered by Sharable Memory", 44, &ModuleDispSQLorderedby::kSharableMemory},
        {"SQL ordered by Version Count", 45, &ModuleDispSQLorderedby::kVersionCount},
        {"Instance Activity Stats[1]", 50, &ModuleDispInstanceActivityStats::kSection1},
        {"Instance Activity Stats[2]", 51, &ModuleDispInstanceActivityStats::kSection2},
        {"Instance Activity Stats[3]", 52, &ModuleDispInstanceActivityStats::kSection3},
        {"OS Statistics", 60, &ModuleDispOSStatistics::kSection},
        {"OS Statistics - detail", 61, &ModuleDispOSStatisticsdetail::kSection},
        {"IO Stat by Function - summary", 62, &ModuleDispIOStatbyFunctionsummary::kSection},
        {"IO Stat by Function - detail", 63, &ModuleDispIOStatbyFunctiondetail::kSection},
        {"Tablespace IO Stats", 64, &ModuleDispTablespaceIOStats::kSection},
        {"File IO Stats", 65, &ModuleDispFileIOStats::kSection},
        {"File Read Histogram Stats", 66, &ModuleDispFileReadHistogramStats::kSection},
        {"Buffer Pool Statistics", 70, &ModuleDispBufferPoolStatistics::kSection},
        {"Instance Recovery Stats", 71, &ModuleDispInstanceRecoveryStats::kSection},
        {"Memory Target Advice", 72, &ModuleDispMemoryTargetAdvice::kSection},
        {"Memory Dynamic Components", 73, &ModuleDispMemoryDynamicComponents::kSection},
        {"Memory Resize Operations", 74, &ModuleDispMemoryResizeOperations::kSection},
        {"Buffer Pool Advisory", 75, &ModuleDispBufferPoolAdvisory::kSection},
        {"Buffer wait Statistics", 76, &ModuleDispBufferwaitStatistics::kSection},
        {"PGA Aggr Target Stats[1]", 80, &ModuleDispPGAAggrTargetStats::kStats1Section},
        {"PGA Aggr Target Stats[2]", 81, &ModuleDispPGAAggrTargetStats::kStats2Section},
        {"PGA Aggr Target Histogram", 82, &ModuleDispPGAAggrTargetHistogram::kSection},
        {"PGA Memory Advisory", 83, &ModuleDispPGAMemoryAdvisory::kSection},
        {"Process Memory Summary Stats", 84, &ModuleDispProcessMemorySummaryStats::kSection},
        {"Top Process Memory (by component)", 85, &ModuleDispTopProcessMemory::kSection},
        {"Enqueue Activity", 90, &ModuleDispEnqueueActivity::kSection},
        {"Rollback Segment Stats", 100, &ModuleDispRollbackSegmentStats::kSection},
        {"Rollback Segment Storage", 101, &ModuleDispRollbackSegmentStorage::kSection},
        {"Undo Segment Summary", 102, &ModuleDispUndoSegmentSummary::kSection},
        {"Undo Segment Stats", 103, &ModuleDispUndoSegmentStats::kSection},
        {"Latch Activity", 111, &ModuleDispLatchActivity::kSection},
        {"Latch Sleep Breakdown", 112, &ModuleDispLatchSleepBreakdown::kSection},
        {"Latch Miss Sources", 113, &ModuleDispLatchMissSources::kSection},
        {"Mutex Sleep", 114, &ModuleDispMutexSleep::kSection},
        {"Segments by Logical Reads", 120, &ModuleDispSegmentsby::kLogicalReadsSection},
        {"Segments by Physical Reads", 121, &ModuleDispSegmentsby::kPhysicalReadsSection},
        {"Segments by Row Lock Waits", 122, &ModuleDispSegmentsby::kRowLockWaitsSection},
        {"Segments by ITL Waits", 123, &ModuleDispSegmentsby::kITLWaitsSection},
        {"Segments by Buffer Busy Waits", 124, &ModuleDispSegmentsby::kBufferBusyWaitsSection},
        {"Segments by GC Buffer Busy Waits", 130, &ModuleDispSegmentsby::kGCBufferBusyWaitsSection},
        {"Segments by CR Blocks Received", 131, &ModuleDispSegmentsby::kCRBlocksReceivedSection},
        {"Segments By CU Blocks Received", 132, &ModuleDispSegmentsby::kCUBlocksReceivedSection},
        {"Dictionary Cache Stats[1]", 140, &ModuleDispDictionaryCacheStats::kSection1},
        {"Dictionary Cache Stats[2]", 141, &ModuleDispDictionaryCacheStats::kSection2},
        {"Library Cache Activity[1]", 142, &ModuleDispLibraryCacheActivity::kSection1},
        {"Library Cache Activity[2]", 143, &ModuleDispLibraryCacheActivity::kSection2},
        {"Global Enqueue Stats", 150, &ModuleDispGlobalEnqueueStats::kSection},
        {"Global CR Served Stats", 151, &ModuleDispGlobalCRServedStats::kSection},
        {"Global CURRENT Served Stats", 152, &ModuleDispGlobalCURRENTServedStats::kSection},
        {"Global Cache Transfer Stats", 153, &ModuleDispGlobalCacheTransferStats::kSection},
        {"Interconnect Ping Stats", 154, &ModuleDispInterconnectPingStats::kSection},
        {"Dynamic Remastering Stats", 155, &ModuleDispDynamicRemasteringStats::kSection},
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

// The table, every getter a section runs by name looked up: those of the
// series' metric rows, of the metric tables the grids run and of the classes'
// own code (section::NamedGetter), and the statements that value the
// classes' computed bind parameters. A name a class lacks throws here, when
// the program starts, naming the getter and the class.
std::vector<SectionRow> checkedTable()
{
    std::vector<SectionRow> table = buildTable();
    for (const SectionRow& r : table) {
        if (r.entry->series.lookUpGetters)
            r.entry->series.lookUpGetters();
        for (const section::ClassDescriptor* c : r.entry->classes)
            section::checkComputedBinds(*c);
    }
    section::getterRegistry().resolveAll();
    return table;
}

} // namespace

std::span<const SectionRow> sections()
{
    static const std::vector<SectionRow> table = checkedTable();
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

const SectionRow* findById(std::span<const SectionRow> table, int id)
{
    for (const SectionRow& r : table) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
}

} // namespace catalogue

#include "ModuleDispSegmentsby.h"

#include "clsSegmentsby.h"
#include "sections/common/RowSetLayout.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSegmentsby {
namespace {

using C = clsSegmentsby;

// One section from its ordering's statistics: the top-ten grid ("NO", then
// the ordering's columns) and the series of the double-clicked segment
// ("NO", the segment's names, "END TIME", the values, "STATUS"), keyed by the
// row's owner, object name, subobject name and object type (cells 1, 3, 4, 5;
// the tablespace is not part of the key). The series keeps each pair's own
// names, empty where the segment has no row.
template <const auto& Statistics>
section::SectionEntry entry(section::Availability availability, bool (C::*all)(int), bool (C::*col)(int))
{
    // Static storage: the grid and the series point into their layouts.
    static constexpr auto kColumns = segmentsby::columnsOf(Statistics);
    static constexpr auto kLayouts =
        section::rowSetLayout<std::size(segmentsby::kSegmentColumns)>(std::span(kColumns), C::kRecord);
    static constexpr section::ListLayout kGrid = kLayouts.grid();
    static constexpr section::SeriesLayout kSeries = kLayouts.series();
    return {availability,
            false,
            {&C::descriptor()},
            section::listGrid(all, section::ByVersion<const section::ListLayout*>::all(&kGrid)),
            section::cellKey<1, 3, 4, 5>(
                section::keyedTable(col, section::ByVersion<const section::SeriesLayout*>::all(&kSeries)))};
}

} // namespace

using A = section::Availability;
using namespace segmentsby;

const section::SectionEntry kLogicalReadsSection =
    entry<kByLogicalReads>(A::All, &C::getSEGMENTS_BY_LOGICAL_READS_ALL, &C::getSEGMENTS_BY_LOGICAL_READS_COL);
const section::SectionEntry kPhysicalReadsSection =
    entry<kByPhysicalReads>(A::All, &C::getSEGMENTS_BY_PHYSICAL_READS_ALL, &C::getSEGMENTS_BY_PHYSICAL_READS_COL);
const section::SectionEntry kRowLockWaitsSection =
    entry<kByRowLockWaits>(A::All, &C::getSEGMENTS_BY_ROW_LOCK_WAITS_ALL, &C::getSEGMENTS_BY_ROW_LOCK_WAITS_COL);
const section::SectionEntry kITLWaitsSection =
    entry<kByItlWaits>(A::All, &C::getSEGMENTS_BY_ITL_WAITS_ALL, &C::getSEGMENTS_BY_ITL_WAITS_COL);
const section::SectionEntry kBufferBusyWaitsSection = entry<kByBufferBusyWaits>(
    A::All, &C::getSEGMENTS_BY_BUFFER_BUSY_WAITS_ALL, &C::getSEGMENTS_BY_BUFFER_BUSY_WAITS_COL);
const section::SectionEntry kGCBufferBusyWaitsSection =
    entry<kByGcBufferBusy>(A::Rac10_11, &C::getSEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_ALL,
                           &C::getSEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_COL);
const section::SectionEntry kCRBlocksReceivedSection = entry<kByCrBlocksReceived>(
    A::Rac10_11, &C::getSEGMENTS_BY_CR_BLOCKS_RECEIVED_ALL, &C::getSEGMENTS_BY_CR_BLOCKS_RECEIVED_COL);
const section::SectionEntry kCUBlocksReceivedSection = entry<kByCurrentBlocksReceived>(
    A::Rac10_11, &C::getSEGMENTS_BY_CURRENT_BLOCKS_RECEIVED_ALL, &C::getSEGMENTS_BY_CURRENT_BLOCKS_RECEIVED_COL);

} // namespace ModuleDispSegmentsby

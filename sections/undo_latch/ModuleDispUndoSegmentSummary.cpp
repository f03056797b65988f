#include "ModuleDispUndoSegmentSummary.h"

#include <span>

#include "clsUndoSegmentSummary.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispUndoSegmentSummary {
namespace {

using C = clsUndoSegmentSummary;
using section::ByVersion;

constexpr auto kLayout10 = section::rowSetLayout(std::span(C::kColumns10), C::kRecord);
constexpr auto kLayout9 = section::rowSetLayout(std::span(C::kColumns9), C::kRecord);
constexpr section::ListLayout kGrid10 = kLayout10.grid();
constexpr section::ListLayout kGrid9 = kLayout9.grid();
// The series of the clicked tablespace (its UNDO TS#, cell 1, is the key):
// the time column first, then the tablespace's cells.
constexpr section::SeriesLayout kSeries10 = kLayout10.timeFirstSeries();
constexpr section::SeriesLayout kSeries9 = kLayout9.timeFirstSeries();

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getUNDO_SEGMENT_SUMMARY_ALL,
                      ByVersion<const section::ListLayout*>{.v9 = &kGrid9, .v10 = &kGrid10, .v11 = &kGrid10},
                      section::BoundKeys::blank(1)),
    section::cellKey<1>(section::keyedTable(
        &C::getUNDO_SEGMENT_SUMMARY_COL,
        ByVersion<const section::SeriesLayout*>{.v9 = &kSeries9, .v10 = &kSeries10, .v11 = &kSeries10})),
};

} // namespace ModuleDispUndoSegmentSummary

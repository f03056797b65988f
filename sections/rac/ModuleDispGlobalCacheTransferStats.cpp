#include "ModuleDispGlobalCacheTransferStats.h"

#include "clsGlobalCacheTransferStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCacheTransferStats {
namespace {

using C = clsGlobalCacheTransferStats;

} // namespace

// The grid is keyed by the sending instance and the block class; the keyed
// statement takes the class first (B5) and the instance second (B6).
const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::listGrid(&C::getGLOBAL_CACHE_TRANSFER_STATS_Y_ALL,
                      section::ByVersion<const section::ListLayout*>::all(&section::kRowSetList<C, 2>), section::BoundKeys::blank(2)),
    section::cellKey<2, 1>(section::keyedTable(
        &C::getGLOBAL_CACHE_TRANSFER_STATS_Y_COL,
        section::ByVersion<const section::SeriesLayout*>::all(&section::kRowSetSeries<C, 2>))),
};

} // namespace ModuleDispGlobalCacheTransferStats

#include "ModuleDispGlobalCacheTransferStats.h"

#include "clsGlobalCacheTransferStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalCacheTransferStats {
namespace {

using C = clsGlobalCacheTransferStats;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kListHeaders[] = {"NO", "INST NO", "BLOCK CLASS", "CR BLOCKS RECEIVED", "CR % IMMED", "CR % BUSY", "CR % CONGST", "CU BLOCKS RECEIVED", "CU % IMMED", "CU % BUSY", "CU % CONGST"};
constexpr int kListFields[] = {F("INST"), F("BLOCK_CLASS"), F("TOTCR"), F("CR_BLKIMM"), F("CR_BLKBUS"), F("CR_BLKCGT"), F("TOTCU"), F("CU_BLKIMM"), F("CU_BLKBUS"), F("CU_BLKCGT")};
constexpr section::ListLayout kList{kListHeaders, kListFields};

constexpr std::string_view kSeriesHeaders[] = {"NO", "INST NO", "BLOCK CLASS", "END TIME", "CR BLOCKS RECEIVED", "CR % IMMED", "CR % BUSY", "CR % CONGST", "CU BLOCKS RECEIVED", "CU % IMMED", "CU % BUSY", "CU % CONGST", "STATUS"};
constexpr int kKeys[] = {F("INST"), F("BLOCK_CLASS")};
constexpr int kValues[] = {F("TOTCR"), F("CR_BLKIMM"), F("CR_BLKBUS"), F("CR_BLKCGT"), F("TOTCU"), F("CU_BLKIMM"), F("CU_BLKBUS"), F("CU_BLKCGT")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::listGrid(&C::getGLOBAL_CACHE_TRANSFER_STATS_Y_ALL, section::ByVersion<const section::ListLayout*>::all(&kList), {"", ""}),
    section::cellKey<2, 1>(
        section::keyedTable(&C::getGLOBAL_CACHE_TRANSFER_STATS_Y_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispGlobalCacheTransferStats

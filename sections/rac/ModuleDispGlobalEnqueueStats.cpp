#include "ModuleDispGlobalEnqueueStats.h"

#include "clsGlobalEnqueueStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispGlobalEnqueueStats {
namespace {

using C = clsGlobalEnqueueStats;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kListHeaders[] = {"NO", "STATISTIC", "TOTAL", "PER SECOND", "PER TRANS"};
constexpr int kListFields[] = {F("STATISTIC"), F("TOTAL"), F("PER_SECOND"), F("PER_TRANS")};
constexpr section::ListLayout kList{kListHeaders, kListFields};

constexpr std::string_view kSeriesHeaders[] = {"NO", "STATISTIC", "END TIME", "TOTAL", "PER SECOND", "PER TRANS", "STATUS"};
constexpr int kKeys[] = {F("STATISTIC")};
constexpr int kValues[] = {F("TOTAL"), F("PER_SECOND"), F("PER_TRANS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::listGrid(&C::getGLOBAL_ENQUEUE_STATS_ALL, section::ByVersion<const section::ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(
        section::keyedTable(&C::getGLOBAL_ENQUEUE_STATS_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispGlobalEnqueueStats

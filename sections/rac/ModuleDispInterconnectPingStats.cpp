#include "ModuleDispInterconnectPingStats.h"

#include "clsInterconnectPingStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispInterconnectPingStats {
namespace {

using C = clsInterconnectPingStats;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kListHeaders[] = {"NO", "TARGET INSTANCE", "[500B]PING COUNT", "[500B]TIME(S)", "[500B]AVG TIME(MS)", "[500B]STD DEV", "[8KB]PING COUNT", "[8KB]TIME(S)", "[8KB]AVG TIME(MS)", "[8KB]STD DEV"};
constexpr int kListFields[] = {F("TARGET_INSTANCE"), F("CNT500B"), F("WAIT500B"), F("AV500B"), F("SD500B"), F("CNT8K"), F("WAIT8K"), F("AV8K"), F("SD8K")};
constexpr section::ListLayout kList{kListHeaders, kListFields};

constexpr std::string_view kSeriesHeaders[] = {"NO", "TARGET INSTANCE", "END TIME", "[500B]PING COUNT", "[500B]TIME(S)", "[500B]AVG TIME(MS)", "[500B]STD DEV", "[8KB]PING COUNT", "[8KB]TIME(S)", "[8KB]AVG TIME(MS)", "[8KB]STD DEV", "STATUS"};
constexpr int kKeys[] = {F("TARGET_INSTANCE")};
constexpr int kValues[] = {F("CNT500B"), F("WAIT500B"), F("AV500B"), F("SD500B"), F("CNT8K"), F("WAIT8K"), F("AV8K"), F("SD8K")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::Rac11, false, {&C::descriptor()},
    section::listGrid(&C::getINTERCONNECT_PING_STATS_ALL, section::ByVersion<const section::ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(
        section::keyedTable(&C::getINTERCONNECT_PING_STATS_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispInterconnectPingStats

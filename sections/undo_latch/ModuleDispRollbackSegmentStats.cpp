#include "ModuleDispRollbackSegmentStats.h"

#include "sections/common/SectionWiring.h"
#include "clsRollbackSegmentStats.h"

namespace ModuleDispRollbackSegmentStats {
namespace {

using C = clsRollbackSegmentStats;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {"NO",    "RBS NO",  "TRANS TABLE GETS", "PCT WAITS", "UNDO BYTES WRITTEN",
                                             "WRAPS", "SHRINKS", "EXTENDS"};
constexpr int kGridFields[] = {F("USN"), F("GETS"), F("WAITS"), F("WRITES"), F("WRAPS"), F("SHRINKS"), F("EXTENDS")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kSeriesHeaders[] = {
    "NO",      "RBS NO",  "END TIME", "TRANS TABLE GETS", "PCT WAITS", "UNDO BYTES WRITTEN", "WRAPS",
    "SHRINKS", "EXTENDS", "STATUS"};
constexpr int kSeriesKeys[] = {F("USN")};
constexpr int kSeriesValues[] = {F("GETS"), F("WAITS"), F("WRITES"), F("WRAPS"), F("SHRINKS"), F("EXTENDS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                        kSeriesValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getROLLBACK_SEGMENT_STATS_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid),
                      {"0"}),
    section::cellKey<1>(section::keyedTable(&C::getROLLBACK_SEGMENT_STATS_COL,
                                            section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispRollbackSegmentStats

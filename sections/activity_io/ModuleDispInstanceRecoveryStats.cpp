#include "ModuleDispInstanceRecoveryStats.h"

#include "clsInstanceRecoveryStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispInstanceRecoveryStats {
namespace {

using C = clsInstanceRecoveryStats;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr auto kLayout = section::rowSetLayout(C::kColumns);

// Values of one snapshot each: a "DB RESTART" interval shows its rows too.
constexpr ListLayout kList = [] {
    ListLayout l = kLayout.grid();
    l.restartShowsHeaderOnly = false;
    return l;
}();

// The series of the "E" row under its end time, of the "B" row under its
// start time; no "STATUS": no interval is marked as a restart here.
constexpr SeriesLayout kEnd = [] {
    SeriesLayout s = kLayout.series();
    s.headers = s.headers.first(s.headers.size() - 1);
    s.status = false;
    return s;
}();
constexpr auto kBeginHeaders = [] {
    auto h = kLayout.seriesHeaders;
    h[2] = "START TIME";
    return h;
}();
constexpr SeriesLayout kBegin = [] {
    SeriesLayout s = kEnd;
    s.headers = std::span(kBeginHeaders).first(kBeginHeaders.size() - 1);
    s.time = section::TimeColumn::StartSnapTime;
    return s;
}();

} // namespace

// Cell 1 "B" draws the begin series, "E" the end series, bound with that letter.
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getINSTANCE_RECOVERY_STATS_ALL, ByVersion<const ListLayout*>::all(&kList), section::BoundKeys::blank(1)),
    section::beginEnd<>(
        section::keyedTable(&C::getINSTANCE_RECOVERY_STATS_COL, ByVersion<const SeriesLayout*>::all(&kBegin)),
        section::keyedTable(&C::getINSTANCE_RECOVERY_STATS_COL, ByVersion<const SeriesLayout*>::all(&kEnd))),
};

} // namespace ModuleDispInstanceRecoveryStats

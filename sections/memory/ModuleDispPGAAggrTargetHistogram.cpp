#include "ModuleDispPGAAggrTargetHistogram.h"

#include "clsPGAAggrTargetHistogram.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispPGAAggrTargetHistogram {
namespace {

using C = clsPGAAggrTargetHistogram;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {"NO",           "LOW OPTIMAL",   "HIGH OPTIMAL", "TOTAL EXECS",
                                             "OPTIMAL EXECS", "1-PASS EXECS", "M-PASS EXECS"};
constexpr int kGridFields[] = {F("LOW_OPTIMAL"),   F("HIGH_OPTIMAL"),   F("TOTAL_EXECS"),
                               F("OPTIMAL_EXECS"), F("ONE_PASS_EXECS"), F("MULTI_PASS_EXECS")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kSeriesHeaders[] = {"NO",          "LOW OPTIMAL",   "HIGH OPTIMAL", "END TIME", "TOTAL EXECS",
                                               "OPTIMAL EXECS", "1-PASS EXECS", "M-PASS EXECS", "STATUS"};
constexpr int kKeys[] = {F("LOW_OPTIMAL"), F("HIGH_OPTIMAL")};
constexpr int kValues[] = {F("TOTAL_EXECS"), F("OPTIMAL_EXECS"), F("ONE_PASS_EXECS"), F("MULTI_PASS_EXECS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

// Double-clicking a bucket draws it by its two bound texts (cells 1 and 2).
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getPGA_AGGR_TARGET_HISTOGRAM_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid)),
    section::cellKey<1, 2>(section::keyedTable(&C::getPGA_AGGR_TARGET_HISTOGRAM_COL,
                                               section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispPGAAggrTargetHistogram

#include "ModuleDispMemoryTargetAdvice.h"

#include "sections/common/SectionWiring.h"
#include "clsMemoryTargetAdvice.h"

namespace ModuleDispMemoryTargetAdvice {
namespace {

using C = clsMemoryTargetAdvice;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {"NO", "MEMORY SIZE(M)", "MEMORY SIZE FACTOR", "EST.DB TIME(S)",
                                             "ADVICE RESET"};
constexpr int kGridFields[] = {F("MS"), F("MSF"), F("EDBT"), F("AV")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

constexpr std::string_view kSeriesHeaders[] = {
    "NO", "MEMORY SIZE(M)", "MEMORY SIZE FACTOR", "END TIME", "EST.DB TIME(S)", "ADVICE RESET", "STATUS"};
constexpr int kSeriesKeys[] = {F("MS"), F("MSF")};
constexpr int kSeriesValues[] = {F("EDBT"), F("AV")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                        kSeriesValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::V11,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getMEMORY_TARGET_ADVICE_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid),
                      {"", ""}),
    section::cellKey<1, 2>(section::keyedTable(&C::getMEMORY_TARGET_ADVICE_COL,
                                               section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispMemoryTargetAdvice

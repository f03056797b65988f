#include "ModuleDispSGAbreakdowndifference.h"

#include "clsSGAbreakdowndifference.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSGAbreakdowndifference {
namespace {

using C = clsSGAbreakdowndifference;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "POOL", "NAME", "START(MB)", "END(MB)", "% DIFF"};
constexpr int kFields[] = {F("POOL"), F("NAME"), F("BEGIN_MB"), F("END_MB"), F("PER_DIFF")};
constexpr section::ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO", "POOL", "NAME", "END TIME", "START(MB)", "END(MB)", "% DIFF", "STATUS"};
constexpr int kKeys[] = {F("POOL"), F("NAME")};
constexpr int kValues[] = {F("BEGIN_MB"), F("END_MB"), F("PER_DIFF")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1,
                                     kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getSGA_BREAKDOWN_DIFFERENCE_ALL, section::ByVersion<const section::ListLayout*>::all(&kList), {"", ""}),
    section::cellKey<1, 2>(section::keyedTable(&C::getSGA_BREAKDOWN_DIFFERENCE_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries)))};

} // namespace ModuleDispSGAbreakdowndifference

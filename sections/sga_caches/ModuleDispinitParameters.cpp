#include "ModuleDispinitParameters.h"

#include "clsinitParameters.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispinitParameters {
namespace {

using C = clsinitParameters;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "PARAMETER NAME", "START VALUE", "END VALUE"};
constexpr int kFields[] = {F("PARAMETER_NAME"), F("BEGIN_VALUE"), F("END_VALUE")};
constexpr section::ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO", "PARAMETER NAME", "END TIME", "START VALUE", "END VALUE", "STATUS"};
constexpr int kKeys[] = {F("PARAMETER_NAME")};
constexpr int kValues[] = {F("BEGIN_VALUE"), F("END_VALUE")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1,
                                     kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getINIT_PARAMETERS_ALL, section::ByVersion<const section::ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(section::keyedTable(&C::getINIT_PARAMETERS_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries)))};

} // namespace ModuleDispinitParameters

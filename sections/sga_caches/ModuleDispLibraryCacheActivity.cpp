#include "ModuleDispLibraryCacheActivity.h"

#include "clsLibraryCacheActivity.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLibraryCacheActivity {
namespace {

using C = clsLibraryCacheActivity;

constexpr auto kLayout1 = section::rowSetLayout(std::span(C::kColumns1), C::kRecord);
constexpr auto kLayout2 = section::rowSetLayout(std::span(C::kColumns2), C::kRecord);

} // namespace

const section::SectionEntry kSection1 = section::rowSetSection<kLayout1>(
    section::Availability::All, &C::getLIBRARY_CACHE_ACTIVITY_1_ALL, &C::getLIBRARY_CACHE_ACTIVITY_1_COL);
const section::SectionEntry kSection2 = section::rowSetSection<kLayout2>(
    section::Availability::Rac10_11, &C::getLIBRARY_CACHE_ACTIVITY_2_ALL, &C::getLIBRARY_CACHE_ACTIVITY_2_COL);

} // namespace ModuleDispLibraryCacheActivity

#include "ModuleDispDictionaryCacheStats.h"

#include "clsDictionaryCacheStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispDictionaryCacheStats {
namespace {

using C = clsDictionaryCacheStats;

constexpr auto kLayout1 = section::rowSetLayout(std::span(C::kColumns1), C::kRecord);
constexpr auto kLayout2 = section::rowSetLayout(std::span(C::kColumns2), C::kRecord);

} // namespace

const section::SectionEntry kSection1 = section::rowSetSection<kLayout1>(
    section::Availability::All, &C::getDICTIONARY_CACHE_STATS_1_ALL, &C::getDICTIONARY_CACHE_STATS_1_COL);
const section::SectionEntry kSection2 = section::rowSetSection<kLayout2>(
    section::Availability::Rac10_11, &C::getDICTIONARY_CACHE_STATS_2_ALL, &C::getDICTIONARY_CACHE_STATS_2_COL);

} // namespace ModuleDispDictionaryCacheStats

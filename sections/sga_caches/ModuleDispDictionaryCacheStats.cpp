#include "ModuleDispDictionaryCacheStats.h"

#include "clsDictionaryCacheStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispDictionaryCacheStats {
namespace {

using C = clsDictionaryCacheStats;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kPart1Headers[] = {"NO", "CACHE", "GET REQUESTS", "PCT MISS", "SCAN REQS", "PCT MISS", "MOD REQS", "FINAL USAGE"};
constexpr int kPart1Fields[] = {F("CACHE"), F("GET_REQUESTS"), F("GET_PCT_MISS"), F("SCAN_REQS"), F("SCAN_PCT_MISS"), F("MOD_REQS"), F("FINAL_USAGE")};
constexpr section::ListLayout kPart1List{kPart1Headers, kPart1Fields};
constexpr std::string_view kPart1SeriesHeaders[] = {"NO", "CACHE", "END TIME", "GET REQUESTS", "PCT MISS", "SCAN REQS", "PCT MISS", "MOD REQS", "FINAL USAGE", "STATUS"};
constexpr int kPart1Keys[] = {F("CACHE")};
constexpr int kPart1Values[] = {F("GET_REQUESTS"), F("GET_PCT_MISS"), F("SCAN_REQS"), F("SCAN_PCT_MISS"), F("MOD_REQS"), F("FINAL_USAGE")};
constexpr section::SeriesLayout kPart1Series{kPart1SeriesHeaders, {}, kPart1Keys, section::TimeColumn::EndSnapTime, -1,
                                     kPart1Values};

constexpr std::string_view kPart2Headers[] = {"NO", "CACHE", "GES REQUESTS", "GES CONFLICTS", "GES RELEASES"};
constexpr int kPart2Fields[] = {F("CACHE"), F("GES_REQUESTS"), F("GES_CONFLICTS"), F("GES_RELEASES")};
constexpr section::ListLayout kPart2List{kPart2Headers, kPart2Fields};
constexpr std::string_view kPart2SeriesHeaders[] = {"NO", "CACHE", "END TIME", "GES REQUESTS", "GES CONFLICTS", "GES RELEASES", "STATUS"};
constexpr int kPart2Keys[] = {F("CACHE")};
constexpr int kPart2Values[] = {F("GES_REQUESTS"), F("GES_CONFLICTS"), F("GES_RELEASES")};
constexpr section::SeriesLayout kPart2Series{kPart2SeriesHeaders, {}, kPart2Keys, section::TimeColumn::EndSnapTime, -1,
                                     kPart2Values};

} // namespace

const section::SectionEntry kSection1{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getDICTIONARY_CACHE_STATS_1_ALL, section::ByVersion<const section::ListLayout*>::all(&kPart1List), {""}),
    section::cellKey<1>(section::keyedTable(&C::getDICTIONARY_CACHE_STATS_1_COL, section::ByVersion<const section::SeriesLayout*>::all(&kPart1Series)))};

const section::SectionEntry kSection2{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::listGrid(&C::getDICTIONARY_CACHE_STATS_2_ALL, section::ByVersion<const section::ListLayout*>::all(&kPart2List), {""}),
    section::cellKey<1>(section::keyedTable(&C::getDICTIONARY_CACHE_STATS_2_COL, section::ByVersion<const section::SeriesLayout*>::all(&kPart2Series)))};

} // namespace ModuleDispDictionaryCacheStats

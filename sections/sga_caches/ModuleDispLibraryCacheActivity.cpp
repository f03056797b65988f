#include "ModuleDispLibraryCacheActivity.h"

#include "clsLibraryCacheActivity.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispLibraryCacheActivity {
namespace {

using C = clsLibraryCacheActivity;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kPart1Headers[] = {"NO", "NAMESPACE", "GET REQUESTS", "PCT MISS", "PIN REQUESTS", "PCT MISS", "RELOADS", "INVALIDATIONS"};
constexpr int kPart1Fields[] = {F("NAMESPACE"), F("GET_REQUESTS"), F("GET_PCT_MISS"), F("PIN_REQUESTS"), F("PIN_PCT_MISS"), F("RELOADS"), F("INVALIDATIONS")};
constexpr section::ListLayout kPart1List{kPart1Headers, kPart1Fields};
constexpr std::string_view kPart1SeriesHeaders[] = {"NO", "NAMESPACE", "END TIME", "GET REQUESTS", "PCT MISS", "PIN REQUESTS", "PCT MISS", "RELOADS", "INVALIDATIONS", "STATUS"};
constexpr int kPart1Keys[] = {F("NAMESPACE")};
constexpr int kPart1Values[] = {F("GET_REQUESTS"), F("GET_PCT_MISS"), F("PIN_REQUESTS"), F("PIN_PCT_MISS"), F("RELOADS"), F("INVALIDATIONS")};
constexpr section::SeriesLayout kPart1Series{kPart1SeriesHeaders, {}, kPart1Keys, section::TimeColumn::EndSnapTime, -1,
                                     kPart1Values};

constexpr std::string_view kPart2Headers[] = {"NO", "NAMESPACE", "GES LOCK REQUESTS", "GES PIN REQUESTS", "GES PIN RELEASES", "GES INVAL REQUESTS", "GES INVALIDATIONS"};
constexpr int kPart2Fields[] = {F("NAMESPACE"), F("GES_LOCK_REQUESTS"), F("GES_PIN_REQUESTS"), F("GES_PIN_RELEASES"), F("GES_INVAL_REQUESTS"), F("GES_INVALIDATIONS")};
constexpr section::ListLayout kPart2List{kPart2Headers, kPart2Fields};
constexpr std::string_view kPart2SeriesHeaders[] = {"NO", "NAMESPACE", "END TIME", "GES LOCK REQUESTS", "GES PIN REQUESTS", "GES PIN RELEASES", "GES INVAL REQUESTS", "GES INVALIDATIONS", "STATUS"};
constexpr int kPart2Keys[] = {F("NAMESPACE")};
constexpr int kPart2Values[] = {F("GES_LOCK_REQUESTS"), F("GES_PIN_REQUESTS"), F("GES_PIN_RELEASES"), F("GES_INVAL_REQUESTS"), F("GES_INVALIDATIONS")};
constexpr section::SeriesLayout kPart2Series{kPart2SeriesHeaders, {}, kPart2Keys, section::TimeColumn::EndSnapTime, -1,
                                     kPart2Values};

} // namespace

const section::SectionEntry kSection1{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getLIBRARY_CACHE_ACTIVITY_1_ALL, section::ByVersion<const section::ListLayout*>::all(&kPart1List), {""}),
    section::cellKey<1>(section::keyedTable(&C::getLIBRARY_CACHE_ACTIVITY_1_COL, section::ByVersion<const section::SeriesLayout*>::all(&kPart1Series)))};

const section::SectionEntry kSection2{
    section::Availability::Rac10_11, false, {&C::descriptor()},
    section::listGrid(&C::getLIBRARY_CACHE_ACTIVITY_2_ALL, section::ByVersion<const section::ListLayout*>::all(&kPart2List), {""}),
    section::cellKey<1>(section::keyedTable(&C::getLIBRARY_CACHE_ACTIVITY_2_COL, section::ByVersion<const section::SeriesLayout*>::all(&kPart2Series)))};

} // namespace ModuleDispLibraryCacheActivity

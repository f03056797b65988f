#include "ModuleDispJavaPoolAdvisory.h"

#include "clsJavaPoolAdvisory.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispJavaPoolAdvisory {
namespace {

using C = clsJavaPoolAdvisory;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO", "JAVA POOL SIZE(MB)", "JP SIZE FACTR", "EST LC SIZE(MB)", "EST LC MEM OBJ", "EST LC TIME SAVED(S)", "EST LC TIME SAVED FACTR", "EST LC LOAD TIME(S)", "EST LC LOAD TIME FACTR", "EST LC MEM OBJ HITS"};
constexpr int kFields[] = {F("JAVA_POOL_SIZE_MB"), F("JP_SIZE_FACTR"), F("EST_LC_SIZE_MB"), F("EST_LC_MEM_OBJ"), F("EST_LC_TIME_SAVED_SEC"), F("EST_LC_TIME_SAVED_FACTR"), F("EST_LC_LOAD_TIME_SEC"), F("EST_LC_LOAD_TIME_FACTR"), F("EST_LC_MEM_OBJ_HITS")};
constexpr section::ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO", "JAVA POOL SIZE(MB)", "JP SIZE FACTR", "END TIME", "EST LC SIZE(MB)", "EST LC MEM OBJ", "EST LC TIME SAVED(S)", "EST LC TIME SAVED FACTR", "EST LC LOAD TIME(S)", "EST LC LOAD TIME FACTR", "EST LC MEM OBJ HITS", "STATUS"};
constexpr int kKeys[] = {F("JAVA_POOL_SIZE_MB"), F("JP_SIZE_FACTR")};
constexpr int kValues[] = {F("EST_LC_SIZE_MB"), F("EST_LC_MEM_OBJ"), F("EST_LC_TIME_SAVED_SEC"), F("EST_LC_TIME_SAVED_FACTR"), F("EST_LC_LOAD_TIME_SEC"), F("EST_LC_LOAD_TIME_FACTR"), F("EST_LC_MEM_OBJ_HITS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1,
                                     kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getJAVA_POOL_ADVISORY_ALL, section::ByVersion<const section::ListLayout*>::all(&kList), {"", ""}),
    section::cellKey<1, 2>(section::keyedTable(&C::getJAVA_POOL_ADVISORY_COL, section::ByVersion<const section::SeriesLayout*>::all(&kSeries)))};

} // namespace ModuleDispJavaPoolAdvisory

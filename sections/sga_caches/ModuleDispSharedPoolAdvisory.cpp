#include "ModuleDispSharedPoolAdvisory.h"

#include "clsSharedPoolAdvisory.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispSharedPoolAdvisory {
namespace {

using C = clsSharedPoolAdvisory;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO",
                                         "SHARED POOL SIZE(MB)",
                                         "SP SIZE FACTR",
                                         "EST LC SIZE(MB)",
                                         "EST LC MEM OBJ",
                                         "EST LC TIME SAVED(S)",
                                         "EST LC TIME SAVED FACTR",
                                         "EST LC LOAD TIME(S)",
                                         "EST LC LOAD TIME FACTR",
                                         "EST LC MEM OBJ HITS"};
constexpr int kFields[] = {F("SHARED_POOL_SIZE_MB"),    F("SP_SIZE_FACTR"),          F("EST_LC_SIZE_MB"),
                           F("EST_LC_MEM_OBJ"),         F("EST_LC_TIME_SAVED_SEC"),  F("EST_LC_TIME_SAVED_FACTR"),
                           F("EST_LC_LOAD_TIME_SEC"),   F("EST_LC_LOAD_TIME_FACTR"), F("EST_LC_MEM_OBJ_HITS")};
constexpr section::ListLayout kList{kHeaders, kFields};

// Oracle 9: no load time.
constexpr std::string_view kHeaders9[] = {"NO",
                                          "SHARED POOL SIZE(MB)",
                                          "SP SIZE FACTR",
                                          "EST LC SIZE(MB)",
                                          "EST LC MEM OBJ",
                                          "EST LC TIME SAVED(S)",
                                          "EST LC TIME SAVED FACTR",
                                          "EST LC MEM OBJ HITS"};
constexpr int kFields9[] = {F("SHARED_POOL_SIZE_MB"),   F("SP_SIZE_FACTR"),           F("EST_LC_SIZE_MB"),
                            F("EST_LC_MEM_OBJ"),        F("EST_LC_TIME_SAVED_SEC"),   F("EST_LC_TIME_SAVED_FACTR"),
                            F("EST_LC_MEM_OBJ_HITS")};
constexpr section::ListLayout kList9{kHeaders9, kFields9};

constexpr int kKeys[] = {F("SHARED_POOL_SIZE_MB"), F("SP_SIZE_FACTR")};

constexpr std::string_view kSeriesHeaders[] = {"NO",
                                               "SHARED POOL SIZE(MB)",
                                               "SP SIZE FACTR",
                                               "END TIME",
                                               "EST LC SIZE(MB)",
                                               "EST LC MEM OBJ",
                                               "EST LC TIME SAVED(S)",
                                               "EST LC TIME SAVED FACTR",
                                               "EST LC LOAD TIME(S)",
                                               "EST LC LOAD TIME FACTR",
                                               "EST LC MEM OBJ HITS",
                                               "STATUS"};
constexpr int kValues[] = {F("EST_LC_SIZE_MB"),       F("EST_LC_MEM_OBJ"),         F("EST_LC_TIME_SAVED_SEC"),
                           F("EST_LC_TIME_SAVED_FACTR"), F("EST_LC_LOAD_TIME_SEC"), F("EST_LC_LOAD_TIME_FACTR"),
                           F("EST_LC_MEM_OBJ_HITS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues};

constexpr std::string_view kSeriesHeaders9[] = {"NO",
                                                "SHARED POOL SIZE(MB)",
                                                "SP SIZE FACTR",
                                                "END TIME",
                                                "EST LC SIZE(MB)",
                                                "EST LC MEM OBJ",
                                                "EST LC TIME SAVED(S)",
                                                "EST LC TIME SAVED FACTR",
                                                "EST LC MEM OBJ HITS",
                                                "STATUS"};
constexpr int kValues9[] = {F("EST_LC_SIZE_MB"), F("EST_LC_MEM_OBJ"), F("EST_LC_TIME_SAVED_SEC"),
                            F("EST_LC_TIME_SAVED_FACTR"), F("EST_LC_MEM_OBJ_HITS")};
constexpr section::SeriesLayout kSeries9{kSeriesHeaders9, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues9};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getSHARED_POOL_ADVISORY_ALL, section::ByVersion<const section::ListLayout*>{&kList9, &kList, &kList},
                      {"", ""}),
    section::cellKey<1, 2>(section::keyedTable(
        &C::getSHARED_POOL_ADVISORY_COL, section::ByVersion<const section::SeriesLayout*>{&kSeries9, &kSeries, &kSeries}))};

} // namespace ModuleDispSharedPoolAdvisory

#include "ModuleDispInstanceActivityStats.h"

#include "clsInstanceActivityStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispInstanceActivityStats {
namespace {

using C = clsInstanceActivityStats;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders1[] = {"NO", "STATISTIC", "TOTAL", "PER SECOND", "PER TRANS"};
constexpr int kFields1[] = {F("STATISTIC"), F("TOTAL"), F("PER_SECOND"), F("PER_TRANS")};
constexpr ListLayout kList1{kHeaders1, kFields1};
constexpr std::string_view kSeriesHeaders1[] = {"NO", "STATISTIC", "END TIME", "TOTAL", "PER SECOND", "PER TRANS",
                                                "STATUS"};
constexpr int kKey[] = {F("STATISTIC")};
constexpr int kValues1[] = {F("TOTAL"), F("PER_SECOND"), F("PER_TRANS")};
constexpr SeriesLayout kSeries1{kSeriesHeaders1, {}, kKey, section::TimeColumn::EndSnapTime, -1, kValues1};

constexpr std::string_view kHeaders2[] = {"NO", "STATISTIC", "START VALUE", "END VALUE"};
constexpr int kFields2[] = {F("STATISTIC"), F("START_VALUE"), F("END_VALUE")};
constexpr ListLayout kList2{kHeaders2, kFields2};
constexpr std::string_view kSeriesHeaders2[] = {"NO", "STATISTIC", "END TIME", "START VALUE", "END VALUE", "STATUS"};
constexpr int kValues2[] = {F("START_VALUE"), F("END_VALUE")};
constexpr SeriesLayout kSeries2{kSeriesHeaders2, {}, kKey, section::TimeColumn::EndSnapTime, -1, kValues2};

constexpr std::string_view kHeaders3[] = {"NO", "STATISTIC", "TOTAL", "PER HOUR"};
constexpr int kFields3[] = {F("STATISTIC"), F("TOTAL"), F("PER_HOUR")};
constexpr ListLayout kList3{kHeaders3, kFields3};
constexpr std::string_view kSeriesHeaders3[] = {"NO", "STATISTIC", "END TIME", "TOTAL", "PER HOUR", "STATUS"};
constexpr int kValues3[] = {F("TOTAL"), F("PER_HOUR")};
constexpr SeriesLayout kSeries3{kSeriesHeaders3, {}, kKey, section::TimeColumn::EndSnapTime, -1, kValues3};

} // namespace

const section::SectionEntry kSection1{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getMAIN1_ALL, ByVersion<const ListLayout*>::all(&kList1), {""}),
    section::cellKey<1>(section::keyedTable(&C::getMAIN1_COL, ByVersion<const SeriesLayout*>::all(&kSeries1))),
};

const section::SectionEntry kSection2{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getMAIN2_ALL, ByVersion<const ListLayout*>::all(&kList2), {""}),
    section::cellKey<1>(section::keyedTable(&C::getMAIN2_COL, ByVersion<const SeriesLayout*>::all(&kSeries2))),
};

const section::SectionEntry kSection3{
    section::Availability::V10_11, false, {&C::descriptor()},
    section::listGrid(&C::getMAIN3_ALL, ByVersion<const ListLayout*>::all(&kList3), {""}),
    section::cellKey<1>(section::keyedTable(&C::getMAIN3_COL, ByVersion<const SeriesLayout*>::all(&kSeries3))),
};

} // namespace ModuleDispInstanceActivityStats

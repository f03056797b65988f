#include "ModuleDispIOStatbyFunctiondetail.h"

#include "clsIOStatbyFunctiondetail.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispIOStatbyFunctiondetail {
namespace {

using C = clsIOStatbyFunctiondetail;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO",
                                         "FUNCTION",
                                         "[READ]SMALL READ REQS",
                                         "[READ]LARGE READ REQS",
                                         "[READ]SMALL DATA READ",
                                         "[READ]LARGE DATA READ",
                                         "[WRITE]SMALL WRITE REQS",
                                         "[WRITE]LARGE WRITE REQS",
                                         "[WRITE]SMALL DATA WRITN",
                                         "[WRITE]LARGE DATA WRITN"};
constexpr int kFields[] = {F("FUNC"), F("S_RR"), F("L_RR"), F("S_RM"), F("L_RM"),
                           F("S_WR"), F("L_WR"), F("S_WM"), F("L_WM")};
constexpr ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO",
                                               "FUNCTION",
                                               "END TIME",
                                               "[READ]SMALL READ REQS",
                                               "[READ]LARGE READ REQS",
                                               "[READ]SMALL DATA READ",
                                               "[READ]LARGE DATA READ",
                                               "[WRITE]SMALL WRITE REQS",
                                               "[WRITE]LARGE WRITE REQS",
                                               "[WRITE]SMALL DATA WRITN",
                                               "[WRITE]LARGE DATA WRITN",
                                               "STATUS"};
constexpr int kKey[] = {F("FUNC")};
constexpr int kValues[] = {F("S_RR"), F("L_RR"), F("S_RM"), F("L_RM"), F("S_WR"), F("L_WR"), F("S_WM"), F("L_WM")};
constexpr SeriesLayout kSeries{kSeriesHeaders, {}, kKey, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::V11, false, {&C::descriptor()},
    section::listGrid(&C::getIO_STAT_BY_FUNCTION_DETAIL_ALL, ByVersion<const ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(
        section::keyedTable(&C::getIO_STAT_BY_FUNCTION_DETAIL_COL, ByVersion<const SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispIOStatbyFunctiondetail

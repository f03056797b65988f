#include "ModuleDispBufferPoolStatistics.h"

#include "clsBufferPoolStatistics.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispBufferPoolStatistics {
namespace {

using C = clsBufferPoolStatistics;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO",          "POOL NAME",       "BUFFERS",
                                         "POOL HIT%",   "BUFFER GETS",     "PHYSICAL READS",
                                         "PHYSICAL WRITES", "FREE BUFFER WAITS", "WRITE COMPLETE WAITT",
                                         "BUFFER BUSY WAITS"};
constexpr int kFields[] = {F("NAME"),           F("BUFFERS"),           F("POOL_HIT"),
                           F("BUFFER_GETS"),    F("PHYSICAL_READS"),    F("PHYSICAL_WRITE"),
                           F("FREE_BUFFER_WAITS"), F("WRITE_COMPLETE_WAIT"), F("BUFFER_BUSY_WAITS")};
constexpr ListLayout kList{kHeaders, kFields};
constexpr std::string_view kSeriesHeaders[] = {"NO",          "POOL NAME",         "END TIME",
                                               "BUFFERS",     "POOL HIT%",         "BUFFER GETS",
                                               "PHYSICAL READS", "PHYSICAL WRITES", "FREE BUFFER WAITS",
                                               "WRITE COMPLETE WAITT", "BUFFER BUSY WAITS", "STATUS"};
constexpr int kKey[] = {F("NAME")};
constexpr int kValues[] = {F("BUFFERS"),        F("POOL_HIT"),       F("BUFFER_GETS"),
                           F("PHYSICAL_READS"), F("PHYSICAL_WRITE"), F("FREE_BUFFER_WAITS"),
                           F("WRITE_COMPLETE_WAIT"), F("BUFFER_BUSY_WAITS")};
constexpr SeriesLayout kSeries{kSeriesHeaders, {}, kKey, section::TimeColumn::EndSnapTime, -1, kValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getBUFFER_POOL_STATISTICS_ALL, ByVersion<const ListLayout*>::all(&kList), {""}),
    section::cellKey<1>(
        section::keyedTable(&C::getBUFFER_POOL_STATISTICS_COL, ByVersion<const SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispBufferPoolStatistics

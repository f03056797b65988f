#include "ModuleDispTopProcessMemory.h"

#include "sections/common/SectionWiring.h"
#include "clsTopProcessMemory.h"

namespace ModuleDispTopProcessMemory {
namespace {

using C = clsTopProcessMemory;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {
    "NO", "SNAP", "PID", "CATEGORY", "ALLOC(MB)", "USED(MB)", "FREEABL(MB)", "MAX ALLOC(MB)", "HIST MAX ALLOC(MB)"};
constexpr int kGridFields[] = {F("SNAP"),    F("PID"),     F("CATEGORY"),     F("ALLOC_MB"),
                               F("USED_MB"), F("FREE_MB"), F("MAX_ALLOC_MB"), F("HIST_MAX_ALLOC_MB")};
// Each line describes a snapshot: a "DB RESTART" interval shows its lines.
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields, false};

constexpr std::string_view kBeginHeaders[] = {
    "NO",        "SNAP",     "PID",         "CATEGORY",      "START TIME",
    "ALLOC(MB)", "USED(MB)", "FREEABL(MB)", "MAX ALLOC(MB)", "HIST MAX ALLOC(MB)"};
constexpr std::string_view kEndHeaders[] = {
    "NO",        "SNAP",     "PID",         "CATEGORY",      "END TIME",
    "ALLOC(MB)", "USED(MB)", "FREEABL(MB)", "MAX ALLOC(MB)", "HIST MAX ALLOC(MB)"};
constexpr int kKeys[] = {F("SNAP"), F("PID"), F("CATEGORY")};
constexpr int kValues[] = {F("ALLOC_MB"), F("USED_MB"), F("FREE_MB"), F("MAX_ALLOC_MB"), F("HIST_MAX_ALLOC_MB")};
constexpr section::SeriesLayout kBegin{kBeginHeaders, {},   kKeys, section::TimeColumn::StartSnapTime, -1,
                                       kValues,       false};
constexpr section::SeriesLayout kEnd{kEndHeaders, {}, kKeys, section::TimeColumn::EndSnapTime, -1, kValues, false};

constexpr auto kCol = &C::getTOP_PROCESS_MEMORY_COL;

} // namespace

const section::SectionEntry kSection{
    section::Availability::V10_11,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getTOP_PROCESS_MEMORY_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid),
                      {"", "0", ""}),
    section::beginEnd<2, 3>(section::keyedTable(kCol, section::ByVersion<const section::SeriesLayout*>::all(&kBegin)),
                            section::keyedTable(kCol, section::ByVersion<const section::SeriesLayout*>::all(&kEnd))),
};

} // namespace ModuleDispTopProcessMemory

#include "ModuleDispMemoryResizeOperations.h"

#include "sections/common/SectionWiring.h"
#include "clsMemoryResizeOperations.h"

namespace ModuleDispMemoryResizeOperations {
namespace {

using C = clsMemoryResizeOperations;
constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kGridHeaders[] = {"NO",           "OPERATION TIME",  "ELAP(S)",       "CACHE",
                                             "INIT SIZE(M)", "DELTA(M) & MODE", "FINAL SIZE(M)", "STATUS",
                                             "NUM OPS"};
constexpr int kGridFields[] = {F("OP_ST_TM"), F("ELAPSD_S"), F("COMP"), F("INI_SZ"),
                               F("OP_TM"),    F("END_SZ"),   F("STAT"), F("NUM_OPS")};
constexpr section::ListLayout kGrid{kGridHeaders, kGridFields};

// The series table has two "STATUS" columns: the operation's and, last, the
// interval's.

constexpr std::string_view kSeriesHeaders[] = {"NO",       "OPERATION TIME", "ELAP(S)",         "CACHE",
                                               "END TIME", "INIT SIZE(M)",   "DELTA(M) & MODE", "FINAL SIZE(M)",
                                               "STATUS",   "NUM OPS",        "STATUS"};
constexpr int kSeriesKeys[] = {F("OP_ST_TM"), F("ELAPSD_S"), F("COMP")};
constexpr int kSeriesValues[] = {F("INI_SZ"), F("OP_TM"), F("END_SZ"), F("STAT"), F("NUM_OPS")};
constexpr section::SeriesLayout kSeries{kSeriesHeaders, {}, kSeriesKeys, section::TimeColumn::EndSnapTime, -1,
                                        kSeriesValues};

} // namespace

const section::SectionEntry kSection{
    section::Availability::V11,
    false,
    {&C::descriptor()},
    section::listGrid(&C::getMEMORY_RESIZE_OPERATIONS_ALL, section::ByVersion<const section::ListLayout*>::all(&kGrid),
                      {""}),
    section::cellKey<3>(section::keyedTable(&C::getMEMORY_RESIZE_OPERATIONS_COL,
                                            section::ByVersion<const section::SeriesLayout*>::all(&kSeries))),
};

} // namespace ModuleDispMemoryResizeOperations

#include "ModuleDispInstanceRecoveryStats.h"

#include "clsInstanceRecoveryStats.h"
#include "sections/common/SectionWiring.h"

namespace ModuleDispInstanceRecoveryStats {
namespace {

using C = clsInstanceRecoveryStats;
using section::ByVersion;
using section::ListLayout;
using section::SeriesLayout;

constexpr section::FieldNames F{C::kRecord};

constexpr std::string_view kHeaders[] = {"NO",
                                         "SNAP",
                                         "TARGT MTTR(S)",
                                         "ESTD MTTR(S)",
                                         "RECOVERY ESTD IOS",
                                         "ACTUAL REDO BLKS",
                                         "TARGET REDO BLKS",
                                         "LOG FILE SIZE_REDO BLKS",
                                         "LOG CKPT TIMEOUT REDO BLKS",
                                         "LOG CKPT INTERVAL REDO BLKS"};
constexpr int kFields[] = {F("SNAP"),             F("TARGT_MTTR_SEC"),   F("ESTD_MTTR_SEC"),
                           F("RECOVERY_ESTD_IOS"), F("ACTUAL_REDO_BLKS"), F("TARGET_REDO_BLKS"),
                           F("LOG_FILE_SIZE_REDO_BLKS"), F("LOG_CKPT_TIMEOUT_REDO_BLKS"),
                           F("LOG_CKPT_INTERVAL_REDO_BLKS")};
// Values of one snapshot each: a "DB RESTART" interval shows its rows too.
constexpr ListLayout kList{kHeaders, kFields, false};

constexpr std::string_view kBeginHeaders[] = {"NO",
                                              "SNAP",
                                              "START TIME",
                                              "TARGT MTTR(S)",
                                              "ESTD MTTR(S)",
                                              "RECOVERY ESTD IOS",
                                              "ACTUAL REDO BLKS",
                                              "TARGET REDO BLKS",
                                              "LOG FILE SIZE_REDO BLKS",
                                              "LOG CKPT TIMEOUT REDO BLKS",
                                              "LOG CKPT INTERVAL REDO BLKS"};
constexpr std::string_view kEndHeaders[] = {"NO",
                                            "SNAP",
                                            "END TIME",
                                            "TARGT MTTR(S)",
                                            "ESTD MTTR(S)",
                                            "RECOVERY ESTD IOS",
                                            "ACTUAL REDO BLKS",
                                            "TARGET REDO BLKS",
                                            "LOG FILE SIZE_REDO BLKS",
                                            "LOG CKPT TIMEOUT REDO BLKS",
                                            "LOG CKPT INTERVAL REDO BLKS"};
constexpr int kKey[] = {F("SNAP")};
constexpr int kValues[] = {F("TARGT_MTTR_SEC"),   F("ESTD_MTTR_SEC"),   F("RECOVERY_ESTD_IOS"),
                           F("ACTUAL_REDO_BLKS"), F("TARGET_REDO_BLKS"), F("LOG_FILE_SIZE_REDO_BLKS"),
                           F("LOG_CKPT_TIMEOUT_REDO_BLKS"), F("LOG_CKPT_INTERVAL_REDO_BLKS")};
// No "STATUS": no interval is marked as a restart here.
constexpr SeriesLayout kBegin{kBeginHeaders, {}, kKey, section::TimeColumn::StartSnapTime, -1, kValues, false};
constexpr SeriesLayout kEnd{kEndHeaders, {}, kKey, section::TimeColumn::EndSnapTime, -1, kValues, false};

} // namespace

// Cell 1 "B" draws the begin series, "E" the end series, bound with that letter.
const section::SectionEntry kSection{
    section::Availability::All, false, {&C::descriptor()},
    section::listGrid(&C::getINSTANCE_RECOVERY_STATS_ALL, ByVersion<const ListLayout*>::all(&kList), {""}),
    section::beginEnd<>(
        section::keyedTable(&C::getINSTANCE_RECOVERY_STATS_COL, ByVersion<const SeriesLayout*>::all(&kBegin)),
        section::keyedTable(&C::getINSTANCE_RECOVERY_STATS_COL, ByVersion<const SeriesLayout*>::all(&kEnd))),
};

} // namespace ModuleDispInstanceRecoveryStats

#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Shared Pool Advisory": the STATS$SHARED_POOL_ADVICE rows stored with the
// pair's end snapshot, one per candidate shared pool size. Oracle 9 records no
// load times, so its statements leave out the two load-time columns. A row-set
// class keyed by the size (B5) and the rounded size factor (B6).
class clsSharedPoolAdvisory : public section::SectionData {
public:
    clsSharedPoolAdvisory();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the 2 key columns first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"SHARED POOL SIZE(MB)", "SHARED_POOL_SIZE_MB"},
        {"SP SIZE FACTR", "SP_SIZE_FACTR"},
        {"EST LC SIZE(MB)", "EST_LC_SIZE_MB"},
        {"EST LC MEM OBJ", "EST_LC_MEM_OBJ"},
        {"EST LC TIME SAVED(S)", "EST_LC_TIME_SAVED_SEC"},
        {"EST LC TIME SAVED FACTR", "EST_LC_TIME_SAVED_FACTR"},
        {"EST LC LOAD TIME(S)", "EST_LC_LOAD_TIME_SEC"},
        {"EST LC LOAD TIME FACTR", "EST_LC_LOAD_TIME_FACTR"},
        {"EST LC MEM OBJ HITS", "EST_LC_MEM_OBJ_HITS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);
    // Oracle 9's grid: no load time.
    static constexpr auto kColumns9 = section::columnsWithout(
        section::columnsWithout(kColumns, "EST_LC_LOAD_TIME_SEC"), "EST_LC_LOAD_TIME_FACTR");

    // A version other than "9", "10" and "11" runs no statement and succeeds.
    bool getSHARED_POOL_ADVISORY_ALL(int pair);
    bool getSHARED_POOL_ADVISORY_COL(int pair);
};

#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/SectionData.h"

// "Java Pool Advisory": the STATS$JAVA_POOL_ADVICE rows stored with the
// pair's end snapshot whose estimated memory objects are above 0, one per
// candidate Java pool size. A row-set class keyed by the size (B5) and the
// rounded size factor (B6).
class clsJavaPoolAdvisory : public section::SectionData {
public:
    clsJavaPoolAdvisory();
    static const section::ClassDescriptor& descriptor();

    // The grid's columns, the 2 key columns first; the record is their fields.
    static constexpr section::Column kColumns[] = {
        {"JAVA POOL SIZE(MB)", "JAVA_POOL_SIZE_MB"},
        {"JP SIZE FACTR", "JP_SIZE_FACTR"},
        {"EST LC SIZE(MB)", "EST_LC_SIZE_MB"},
        {"EST LC MEM OBJ", "EST_LC_MEM_OBJ"},
        {"EST LC TIME SAVED(S)", "EST_LC_TIME_SAVED_SEC"},
        {"EST LC TIME SAVED FACTR", "EST_LC_TIME_SAVED_FACTR"},
        {"EST LC LOAD TIME(S)", "EST_LC_LOAD_TIME_SEC"},
        {"EST LC LOAD TIME FACTR", "EST_LC_LOAD_TIME_FACTR"},
        {"EST LC MEM OBJ HITS", "EST_LC_MEM_OBJ_HITS"},
    };
    static constexpr auto kRecord = section::recordOf(kColumns);

    bool getJAVA_POOL_ADVISORY_ALL(int pair);
    bool getJAVA_POOL_ADVISORY_COL(int pair);
};

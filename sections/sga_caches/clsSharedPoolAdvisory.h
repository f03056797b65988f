#pragma once

#include "sections/common/SectionData.h"

// "Shared Pool Advisory": the STATS$SHARED_POOL_ADVICE rows stored with the
// pair's end snapshot, one per candidate shared pool size. Oracle 9 records no
// load times, so its statements leave out the two load-time columns. A row-set
// class keyed by the size (B5) and the rounded size factor (B6).
class clsSharedPoolAdvisory : public section::SectionData {
public:
    clsSharedPoolAdvisory();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"SHARED_POOL_SIZE_MB"},     {"SP_SIZE_FACTR"},        {"EST_LC_SIZE_MB"},
        {"EST_LC_MEM_OBJ"},          {"EST_LC_TIME_SAVED_SEC"}, {"EST_LC_TIME_SAVED_FACTR"},
        {"EST_LC_LOAD_TIME_SEC"},    {"EST_LC_LOAD_TIME_FACTR"}, {"EST_LC_MEM_OBJ_HITS"},
    };

    // A version other than "9", "10" and "11" runs no statement and succeeds.
    bool getSHARED_POOL_ADVISORY_ALL(int pair);
    bool getSHARED_POOL_ADVISORY_COL(int pair);
};

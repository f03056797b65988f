#pragma once

#include "sections/common/SectionData.h"

// "Top Process Memory (by component)": the PGA of every process (pid other
// than -9) at the begin ("B") and the end ("E") snapshot of a pair, each
// process line followed by its categories, processes by allocated PGA. Every
// value describes one snapshot, so a "DB RESTART" pair is queried and shown
// like any other. 10 and 11.
class clsTopProcessMemory : public section::SectionData {
public:
    clsTopProcessMemory();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"SNAP", true},    {"PID", true},          {"CATEGORY", true},     {"ALLOC_MB", true},
        {"USED_MB", true}, {"FREE_MB", true},      {"MAX_ALLOC_MB", true}, {"HIST_MAX_ALLOC_MB", true},
    };

    // B5 to B7: the snapshot side, the process id (NUMBER) and the category
    // of the keyed statement ("", "0" and "" for the interval grid).
    bool getTOP_PROCESS_MEMORY_ALL(int pair);
    bool getTOP_PROCESS_MEMORY_COL(int pair);
};

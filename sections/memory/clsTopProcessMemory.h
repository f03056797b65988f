#pragma once

#include "sections/common/MetricTable.h"
#include "sections/common/BindKeys.h"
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

    // The grid's columns, the 3 key columns (snapshot side, process,
    // category) first; the record is their fields, each describing one
    // snapshot.
    static constexpr section::Column kColumns[] = {
        {"SNAP", "SNAP"},
        {"PID", "PID"},
        {"CATEGORY", "CATEGORY"},
        {"ALLOC(MB)", "ALLOC_MB"},
        {"USED(MB)", "USED_MB"},
        {"FREEABL(MB)", "FREE_MB"},
        {"MAX ALLOC(MB)", "MAX_ALLOC_MB"},
        {"HIST MAX ALLOC(MB)", "HIST_MAX_ALLOC_MB"},
    };
    static constexpr auto kRecord = section::pointInTime(section::recordOf(kColumns));

    // The keys of the keyed statement, bound after B1..B4.
    struct Keys {
        [[no_unique_address]] section::NamedOnly<Keys> named = {};
        section::Key<"B5"> side;     // "B" or "E"; "" for the interval grid
        section::Key<"B6"> pid;      // the process id, a NUMBER; "0" for the interval grid
        section::Key<"B7"> category; // "" for the interval grid
    };
    bool getTOP_PROCESS_MEMORY_ALL(int pair);
    bool getTOP_PROCESS_MEMORY_COL(int pair);
};

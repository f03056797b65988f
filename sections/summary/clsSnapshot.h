#pragma once

#include <string>

#include "sections/common/SectionData.h"

// "Snapshot": the begin and end snapshot of a pair side by side, and the
// minutes between them. The snapshot values describe one snapshot each, so
// they are fetched and shown for a "DB RESTART" pair too and are read by row
// alone; only the elapsed minutes follow the pair's status.
class clsSnapshot : public section::SectionData {
public:
    clsSnapshot();
    static const section::ClassDescriptor& descriptor();

    // The row record.
    static constexpr section::FieldDef kRecord[] = {
        {"START_SNAP_ID", true}, {"START_SNAP_TIME", true}, {"START_SESSIONS", true},
        {"START_CURSOR_PER_SESSION", true}, {"START_LEVEL", true}, {"START_COMMENT", true},
        {"END_SNAP_ID", true}, {"END_SNAP_TIME", true}, {"END_SESSIONS", true},
        {"END_CURSOR_PER_SESSION", true}, {"END_LEVEL", true}, {"END_COMMENT", true},
        {"ELAPSED"},
    };


    bool getALL(int pair);
    bool getSTART_SNAPSHOT(int pair);
    bool getEND_SNAPSHOT(int pair);
    bool getELAPSED(int pair);

};

#pragma once

#include "sections/common/SectionData.h"

// "Global CR Served Stats": the growth of the CR block server's counters of
// STATS$CR_BLOCK_SERVER over a pair, one statement per counter. FLUSH_MAX_TIME is
// the longest flush so far, not a counter: it shows the end snapshot's value.
// Oracle 10 and 11 RAC.
class clsGlobalCRServedStats : public section::SectionData {
public:
    clsGlobalCRServedStats();
    static const section::ClassDescriptor& descriptor();

    static constexpr section::FieldDef kRecord[] = {
        {"CR_REQUESTS"}, {"CURRENT_REQUESTS"}, {"DATA_REQUESTS"}, {"UNDO_REQUESTS"}, {"TX_REQUESTS"},
        {"CURRENT_RESULTS"}, {"PRIVATE_RESULTS"}, {"ZERO_RESULTS"}, {"DISK_READ_RESULTS"}, {"FAIL_RESULTS"},
        {"FAIRNESS_DOWN_CONVERTS"}, {"FAIRNESS_CLEARS"}, {"FREE_GC_ELEMENTS"}, {"FLUSHES"}, {"FLUSHES_QUEUED"},
        {"FLUSH_QUEUE_FULL"}, {"FLUSH_MAX_TIME"}, {"LIGHT_WORKS"}, {"ERRORS"},
    };

    bool getALL(int pair);
    bool getCR_REQUESTS(int pair);
    bool getCURRENT_REQUESTS(int pair);
    bool getDATA_REQUESTS(int pair);
    bool getUNDO_REQUESTS(int pair);
    bool getTX_REQUESTS(int pair);
    bool getCURRENT_RESULTS(int pair);
    bool getPRIVATE_RESULTS(int pair);
    bool getZERO_RESULTS(int pair);
    bool getDISK_READ_RESULTS(int pair);
    bool getFAIL_RESULTS(int pair);
    bool getFAIRNESS_DOWN_CONVERTS(int pair);
    bool getFAIRNESS_CLEARS(int pair);
    bool getFREE_GC_ELEMENTS(int pair);
    bool getFLUSHES(int pair);
    bool getFLUSHES_QUEUED(int pair);
    bool getFLUSH_QUEUE_FULL(int pair);
    bool getFLUSH_MAX_TIME(int pair);
    bool getLIGHT_WORKS(int pair);
    bool getERRORS(int pair);
};

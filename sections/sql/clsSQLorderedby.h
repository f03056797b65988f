#pragma once

#include <string>

#include "sections/common/BindKeys.h"
#include "sections/common/SectionData.h"

// The "SQL ordered by" rankings: the statements of one snapshot pair ranked by
// one ordering (CPU, elapsed time, buffer gets, ...), TOTAL by the figure,
// EXEC by the figure per execution, and TIME, one statement's figures in one
// pair for its history. A row-set class: the getters append the rows, one per
// ranked statement (TOTAL, EXEC) or exactly one per call (TIME). Every getter
// runs the text of the major version ("11", "10" or "9"); where that version
// has none it runs nothing and succeeds.
class clsSQLorderedby : public section::SectionData {
public:
    clsSQLorderedby();
    static const section::ClassDescriptor& descriptor();

    // The row record: one text per result column, in column order.
    static constexpr section::FieldDef kRecord[] = {
        {"OLD_HASH_VALUE"}, {"HASH_VALUE"}, {"ADDRESS"}, {"EXECUTIONS"},
        {"TOTAL_DB_CPU"}, {"TOTAL_DB_TIME"}, {"TOTAL_LOGICAL_READS"}, {"TOTAL_PHYSICAL_READS"},
        {"TOTAL_EXECUTE_COUNT"}, {"TOTAL_PARSE_COUNT"}, {"SHARED_POOL_SIZE"}, {"TOTAL_PRE"},
        {"CPU_TIME"}, {"CPU_TIME_PEXEC"}, {"ELAPSED_TIME"}, {"ELAPSED_TIME_PEXEC"},
        {"BUFFER_GETS"}, {"BUFFER_GETS_PEXEC"}, {"DISK_READS"}, {"DISK_READS_PEXEC"},
        {"ROWS_PROCESSED"}, {"ROWS_PROCESSED_PEXEC"}, {"IO_WAIT_TIME"}, {"IO_WAIT_TIME_PEXEC"},
        {"PARSE_CALLS"}, {"SHARABLE_MEM"}, {"MAX_SHARABLE_MEM"}, {"LAST_SHARABLE_MEM"},
        {"VERSION_COUNT"}, {"MAX_VERSION_COUNT"}, {"LAST_VERSION_COUNT"}, {"DELTA_VERSION_COUNT"},
        {"CLUSTER_WAIT_TIME"}, {"CLUSTER_WAIT_PRE_ELAPSED"}, {"CLUSTER_WAIT_TIME_PEXEC"}, {"MODULE"},
    };
    static consteval int F(std::string_view name) { return section::fieldIndex(kRecord, name); }

    // The keys bound after the pair's B1..B4, all NUMBER.
    struct Keys {
        [[no_unique_address]] section::NamedOnly<Keys> named = {};
        section::Key<"B5"> statement;   // the statement key (TIME)
        section::Key<"PAR"> share;      // the share in per cent a ranked statement must pass
        section::Key<"TOP_NUM"> rowLimit;
    };

    bool getSQL_ORDERED_BY_CPU_TOTAL(int pair);
    bool getSQL_ORDERED_BY_CPU_EXEC(int pair);
    bool getSQL_ORDERED_BY_CPU_TIME(int pair);
    bool getSQL_ORDERED_BY_ELAPSED_TOTAL(int pair);
    bool getSQL_ORDERED_BY_ELAPSED_EXEC(int pair);
    bool getSQL_ORDERED_BY_ELAPSED_TIME(int pair);
    bool getSQL_ORDERED_BY_GETS_TOTAL(int pair);
    bool getSQL_ORDERED_BY_GETS_EXEC(int pair);
    bool getSQL_ORDERED_BY_GETS_TIME(int pair);
    bool getSQL_ORDERED_BY_READS_TOTAL(int pair);
    bool getSQL_ORDERED_BY_READS_EXEC(int pair);
    bool getSQL_ORDERED_BY_READS_TIME(int pair);
    bool getSQL_ORDERED_BY_EXECUTIONS_TOTAL(int pair);
    bool getSQL_ORDERED_BY_EXECUTIONS_TIME(int pair);
    bool getSQL_ORDERED_BY_PARSE_CALLS_TOTAL(int pair);
    bool getSQL_ORDERED_BY_PARSE_CALLS_TIME(int pair);
    bool getSQL_ORDERED_BY_SHARABLE_MEMORY_TOTAL(int pair);
    bool getSQL_ORDERED_BY_SHARABLE_MEMORY_TIME(int pair);
    bool getSQL_ORDERED_BY_VERSION_COUNT_TOTAL(int pair);
    bool getSQL_ORDERED_BY_VERSION_COUNT_TIME(int pair);
    bool getSQL_ORDERED_BY_CLUSTER_TOTAL(int pair);
    bool getSQL_ORDERED_BY_CLUSTER_EXEC(int pair);
    bool getSQL_ORDERED_BY_CLUSTER_TIME(int pair);
    bool getSQL_ORDERED_BY_IO_WAIT_TOTAL(int pair);
    bool getSQL_ORDERED_BY_IO_WAIT_EXEC(int pair);
    bool getSQL_ORDERED_BY_IO_WAIT_TIME(int pair);

    // The property of that field for row `row` of pair `pair`: "" for a
    // "DB RESTART" pair, else the stored text.
    std::string column(int row, int pair, int field) const { return value(row, pair, field); }
};

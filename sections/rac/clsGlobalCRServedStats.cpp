#include "clsGlobalCRServedStats.h"

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::SqlText kCrRequestsSql{R"(select
e.cr_requests - b.cr_requests AS CR_REQUESTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kCurrentRequestsSql{R"(select
e.current_requests - b.current_requests AS CURRENT_REQUESTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kDataRequestsSql{R"(select
e.data_requests - b.data_requests AS DATA_REQUESTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kUndoRequestsSql{R"(select
e.undo_requests - b.undo_requests AS UNDO_REQUESTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kTxRequestsSql{R"(select
e.tx_requests - b.tx_requests AS TX_REQUESTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kCurrentResultsSql{R"(select
e.current_results - b.current_results AS CURRENT_RESULTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kPrivateResultsSql{R"(select
e.private_results - b.private_results AS PRIVATE_RESULTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kZeroResultsSql{R"(select
e.zero_results - b.zero_results AS ZERO_RESULTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kDiskReadResultsSql{R"(select
e.disk_read_results -b.disk_read_results AS DISK_READ_RESULTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kFailResultsSql{R"(select
e.fail_results - b.fail_results AS FAIL_RESULTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kFairnessDownConvertsSql{R"(select
e.fairness_down_converts - b.fairness_down_converts AS FAIRNESS_DOWN_CONVERTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kFairnessClearsSql{R"(select
e.fairness_clears - b.fairness_clears AS FAIRNESS_CLEARS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kFreeGcElementsSql{R"(select
e.free_gc_elements - b.free_gc_elements AS FREE_GC_ELEMENTS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kFlushesSql{R"(select
e.flushes - b.flushes AS FLUSHES
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kFlushesQueuedSql{R"(select
e.flushes_queued - b.flushes_queued AS FLUSHES_QUEUED
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kFlushQueueFullSql{R"(select
e.flush_queue_full - b.flush_queue_full AS FLUSH_QUEUE_FULL
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kFlushMaxTimeSql{R"(select
e.flush_max_time AS FLUSH_MAX_TIME
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kLightWorksSql{R"(select
e.light_works - b.light_works AS LIGHT_WORKS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};
constexpr section::SqlText kErrorsSql{R"(select
e.errors - b.errors AS ERRORS
from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)"};

constexpr std::string_view kCrRequestsSqlColumns[] = {"CR_REQUESTS"};
constexpr std::string_view kCurrentRequestsSqlColumns[] = {"CURRENT_REQUESTS"};
constexpr std::string_view kDataRequestsSqlColumns[] = {"DATA_REQUESTS"};
constexpr std::string_view kUndoRequestsSqlColumns[] = {"UNDO_REQUESTS"};
constexpr std::string_view kTxRequestsSqlColumns[] = {"TX_REQUESTS"};
constexpr std::string_view kCurrentResultsSqlColumns[] = {"CURRENT_RESULTS"};
constexpr std::string_view kPrivateResultsSqlColumns[] = {"PRIVATE_RESULTS"};
constexpr std::string_view kZeroResultsSqlColumns[] = {"ZERO_RESULTS"};
constexpr std::string_view kDiskReadResultsSqlColumns[] = {"DISK_READ_RESULTS"};
constexpr std::string_view kFailResultsSqlColumns[] = {"FAIL_RESULTS"};
constexpr std::string_view kFairnessDownConvertsSqlColumns[] = {"FAIRNESS_DOWN_CONVERTS"};
constexpr std::string_view kFairnessClearsSqlColumns[] = {"FAIRNESS_CLEARS"};
constexpr std::string_view kFreeGcElementsSqlColumns[] = {"FREE_GC_ELEMENTS"};
constexpr std::string_view kFlushesSqlColumns[] = {"FLUSHES"};
constexpr std::string_view kFlushesQueuedSqlColumns[] = {"FLUSHES_QUEUED"};
constexpr std::string_view kFlushQueueFullSqlColumns[] = {"FLUSH_QUEUE_FULL"};
constexpr std::string_view kFlushMaxTimeSqlColumns[] = {"FLUSH_MAX_TIME"};
constexpr std::string_view kLightWorksSqlColumns[] = {"LIGHT_WORKS"};
constexpr std::string_view kErrorsSqlColumns[] = {"ERRORS"};

constexpr Statement kStatements[] = {
    {"getCR_REQUESTS", kCrRequestsSql.view(), Fetch::Metric, kCrRequestsSqlColumns},
    {"getCURRENT_REQUESTS", kCurrentRequestsSql.view(), Fetch::Metric, kCurrentRequestsSqlColumns},
    {"getDATA_REQUESTS", kDataRequestsSql.view(), Fetch::Metric, kDataRequestsSqlColumns},
    {"getUNDO_REQUESTS", kUndoRequestsSql.view(), Fetch::Metric, kUndoRequestsSqlColumns},
    {"getTX_REQUESTS", kTxRequestsSql.view(), Fetch::Metric, kTxRequestsSqlColumns},
    {"getCURRENT_RESULTS", kCurrentResultsSql.view(), Fetch::Metric, kCurrentResultsSqlColumns},
    {"getPRIVATE_RESULTS", kPrivateResultsSql.view(), Fetch::Metric, kPrivateResultsSqlColumns},
    {"getZERO_RESULTS", kZeroResultsSql.view(), Fetch::Metric, kZeroResultsSqlColumns},
    {"getDISK_READ_RESULTS", kDiskReadResultsSql.view(), Fetch::Metric, kDiskReadResultsSqlColumns},
    {"getFAIL_RESULTS", kFailResultsSql.view(), Fetch::Metric, kFailResultsSqlColumns},
    {"getFAIRNESS_DOWN_CONVERTS", kFairnessDownConvertsSql.view(), Fetch::Metric, kFairnessDownConvertsSqlColumns},
    {"getFAIRNESS_CLEARS", kFairnessClearsSql.view(), Fetch::Metric, kFairnessClearsSqlColumns},
    {"getFREE_GC_ELEMENTS", kFreeGcElementsSql.view(), Fetch::Metric, kFreeGcElementsSqlColumns},
    {"getFLUSHES", kFlushesSql.view(), Fetch::Metric, kFlushesSqlColumns},
    {"getFLUSHES_QUEUED", kFlushesQueuedSql.view(), Fetch::Metric, kFlushesQueuedSqlColumns},
    {"getFLUSH_QUEUE_FULL", kFlushQueueFullSql.view(), Fetch::Metric, kFlushQueueFullSqlColumns},
    {"getFLUSH_MAX_TIME", kFlushMaxTimeSql.view(), Fetch::Metric, kFlushMaxTimeSqlColumns},
    {"getLIGHT_WORKS", kLightWorksSql.view(), Fetch::Metric, kLightWorksSqlColumns},
    {"getERRORS", kErrorsSql.view(), Fetch::Metric, kErrorsSqlColumns},
};

constexpr section::ClassDescriptor kClass{"clsGlobalCRServedStats", section::Kind::SingleRow, section::kPairBinds,
                                          clsGlobalCRServedStats::kRecord, kStatements};

constexpr std::string_view kAll[] = {
    "getCR_REQUESTS",
    "getCURRENT_REQUESTS",
    "getDATA_REQUESTS",
    "getUNDO_REQUESTS",
    "getTX_REQUESTS",
    "getCURRENT_RESULTS",
    "getPRIVATE_RESULTS",
    "getZERO_RESULTS",
    "getDISK_READ_RESULTS",
    "getFAIL_RESULTS",
    "getFAIRNESS_DOWN_CONVERTS",
    "getFAIRNESS_CLEARS",
    "getFREE_GC_ELEMENTS",
    "getFLUSHES",
    "getFLUSHES_QUEUED",
    "getFLUSH_QUEUE_FULL",
    "getFLUSH_MAX_TIME",
    "getLIGHT_WORKS",
    "getERRORS",
};

constexpr section::StatementNames S{kStatements};

} // namespace

clsGlobalCRServedStats::clsGlobalCRServedStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCRServedStats::descriptor() { return kClass; }

bool clsGlobalCRServedStats::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsGlobalCRServedStats::getCR_REQUESTS(int pair) { return fetch(S("getCR_REQUESTS"), pair); }
bool clsGlobalCRServedStats::getCURRENT_REQUESTS(int pair) { return fetch(S("getCURRENT_REQUESTS"), pair); }
bool clsGlobalCRServedStats::getDATA_REQUESTS(int pair) { return fetch(S("getDATA_REQUESTS"), pair); }
bool clsGlobalCRServedStats::getUNDO_REQUESTS(int pair) { return fetch(S("getUNDO_REQUESTS"), pair); }
bool clsGlobalCRServedStats::getTX_REQUESTS(int pair) { return fetch(S("getTX_REQUESTS"), pair); }
bool clsGlobalCRServedStats::getCURRENT_RESULTS(int pair) { return fetch(S("getCURRENT_RESULTS"), pair); }
bool clsGlobalCRServedStats::getPRIVATE_RESULTS(int pair) { return fetch(S("getPRIVATE_RESULTS"), pair); }
bool clsGlobalCRServedStats::getZERO_RESULTS(int pair) { return fetch(S("getZERO_RESULTS"), pair); }
bool clsGlobalCRServedStats::getDISK_READ_RESULTS(int pair) { return fetch(S("getDISK_READ_RESULTS"), pair); }
bool clsGlobalCRServedStats::getFAIL_RESULTS(int pair) { return fetch(S("getFAIL_RESULTS"), pair); }
bool clsGlobalCRServedStats::getFAIRNESS_DOWN_CONVERTS(int pair) { return fetch(S("getFAIRNESS_DOWN_CONVERTS"), pair); }
bool clsGlobalCRServedStats::getFAIRNESS_CLEARS(int pair) { return fetch(S("getFAIRNESS_CLEARS"), pair); }
bool clsGlobalCRServedStats::getFREE_GC_ELEMENTS(int pair) { return fetch(S("getFREE_GC_ELEMENTS"), pair); }
bool clsGlobalCRServedStats::getFLUSHES(int pair) { return fetch(S("getFLUSHES"), pair); }
bool clsGlobalCRServedStats::getFLUSHES_QUEUED(int pair) { return fetch(S("getFLUSHES_QUEUED"), pair); }
bool clsGlobalCRServedStats::getFLUSH_QUEUE_FULL(int pair) { return fetch(S("getFLUSH_QUEUE_FULL"), pair); }
bool clsGlobalCRServedStats::getFLUSH_MAX_TIME(int pair) { return fetch(S("getFLUSH_MAX_TIME"), pair); }
bool clsGlobalCRServedStats::getLIGHT_WORKS(int pair) { return fetch(S("getLIGHT_WORKS"), pair); }
bool clsGlobalCRServedStats::getERRORS(int pair) { return fetch(S("getERRORS"), pair); }

#include "clsGlobalCRServedStats.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// Each figure is one column of the server statistics at the end snapshot
// less the begin snapshot's (the largest flush time as it stands at the end).
// The texts are assembled when the program starts.
const std::string kPair = section::sqlLines(R"(from stats$cr_block_server b, stats$cr_block_server e
where b.snap_id = :B3
and e.snap_id = :B4
and b.instance_number = :B2
and e.instance_number = :B2
and b.dbid = :B1
and e.dbid = :B1
)");

std::string served(std::string_view column) { return section::sqlJoin({"select ", column, " ", kPair}); }

const std::string kCrRequestsSql = served("e.cr_requests - b.cr_requests AS CR_REQUESTS");
const std::string kCurrentRequestsSql = served("e.current_requests - b.current_requests AS CURRENT_REQUESTS");
const std::string kDataRequestsSql = served("e.data_requests - b.data_requests AS DATA_REQUESTS");
const std::string kUndoRequestsSql = served("e.undo_requests - b.undo_requests AS UNDO_REQUESTS");
const std::string kTxRequestsSql = served("e.tx_requests - b.tx_requests AS TX_REQUESTS");
const std::string kCurrentResultsSql = served("e.current_results - b.current_results AS CURRENT_RESULTS");
const std::string kPrivateResultsSql = served("e.private_results - b.private_results AS PRIVATE_RESULTS");
const std::string kZeroResultsSql = served("e.zero_results - b.zero_results AS ZERO_RESULTS");
const std::string kDiskReadResultsSql = served("e.disk_read_results -b.disk_read_results AS DISK_READ_RESULTS");
const std::string kFailResultsSql = served("e.fail_results - b.fail_results AS FAIL_RESULTS");
const std::string kFairnessDownConvertsSql = served("e.fairness_down_converts - b.fairness_down_converts AS FAIRNESS_DOWN_CONVERTS");
const std::string kFairnessClearsSql = served("e.fairness_clears - b.fairness_clears AS FAIRNESS_CLEARS");
const std::string kFreeGcElementsSql = served("e.free_gc_elements - b.free_gc_elements AS FREE_GC_ELEMENTS");
const std::string kFlushesSql = served("e.flushes - b.flushes AS FLUSHES");
const std::string kFlushesQueuedSql = served("e.flushes_queued - b.flushes_queued AS FLUSHES_QUEUED");
const std::string kFlushQueueFullSql = served("e.flush_queue_full - b.flush_queue_full AS FLUSH_QUEUE_FULL");
const std::string kFlushMaxTimeSql = served("e.flush_max_time AS FLUSH_MAX_TIME");
const std::string kLightWorksSql = served("e.light_works - b.light_works AS LIGHT_WORKS");
const std::string kErrorsSql = served("e.errors - b.errors AS ERRORS");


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

constexpr Statement kShapes[] = {
    {"getCR_REQUESTS", {}, Fetch::Metric, kCrRequestsSqlColumns},
    {"getCURRENT_REQUESTS", {}, Fetch::Metric, kCurrentRequestsSqlColumns},
    {"getDATA_REQUESTS", {}, Fetch::Metric, kDataRequestsSqlColumns},
    {"getUNDO_REQUESTS", {}, Fetch::Metric, kUndoRequestsSqlColumns},
    {"getTX_REQUESTS", {}, Fetch::Metric, kTxRequestsSqlColumns},
    {"getCURRENT_RESULTS", {}, Fetch::Metric, kCurrentResultsSqlColumns},
    {"getPRIVATE_RESULTS", {}, Fetch::Metric, kPrivateResultsSqlColumns},
    {"getZERO_RESULTS", {}, Fetch::Metric, kZeroResultsSqlColumns},
    {"getDISK_READ_RESULTS", {}, Fetch::Metric, kDiskReadResultsSqlColumns},
    {"getFAIL_RESULTS", {}, Fetch::Metric, kFailResultsSqlColumns},
    {"getFAIRNESS_DOWN_CONVERTS", {}, Fetch::Metric, kFairnessDownConvertsSqlColumns},
    {"getFAIRNESS_CLEARS", {}, Fetch::Metric, kFairnessClearsSqlColumns},
    {"getFREE_GC_ELEMENTS", {}, Fetch::Metric, kFreeGcElementsSqlColumns},
    {"getFLUSHES", {}, Fetch::Metric, kFlushesSqlColumns},
    {"getFLUSHES_QUEUED", {}, Fetch::Metric, kFlushesQueuedSqlColumns},
    {"getFLUSH_QUEUE_FULL", {}, Fetch::Metric, kFlushQueueFullSqlColumns},
    {"getFLUSH_MAX_TIME", {}, Fetch::Metric, kFlushMaxTimeSqlColumns},
    {"getLIGHT_WORKS", {}, Fetch::Metric, kLightWorksSqlColumns},
    {"getERRORS", {}, Fetch::Metric, kErrorsSqlColumns},
};
const std::string kTexts[] = {kCrRequestsSql, kCurrentRequestsSql, kDataRequestsSql, kUndoRequestsSql,
                              kTxRequestsSql, kCurrentResultsSql, kPrivateResultsSql, kZeroResultsSql,
                              kDiskReadResultsSql, kFailResultsSql, kFairnessDownConvertsSql, kFairnessClearsSql,
                              kFreeGcElementsSql, kFlushesSql, kFlushesQueuedSql, kFlushQueueFullSql,
                              kFlushMaxTimeSql, kLightWorksSql, kErrorsSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsGlobalCRServedStats", section::Kind::SingleRow, section::kPairBinds,
                                      clsGlobalCRServedStats::kRecord, kStatements.all()};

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

constexpr section::StatementNames S{kShapes};

} // namespace

clsGlobalCRServedStats::clsGlobalCRServedStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCRServedStats::descriptor() { return kClass; }

bool clsGlobalCRServedStats::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsGlobalCRServedStats::getCR_REQUESTS(int pair) { return fetch(kStatements(S("getCR_REQUESTS")), pair); }
bool clsGlobalCRServedStats::getCURRENT_REQUESTS(int pair) { return fetch(kStatements(S("getCURRENT_REQUESTS")), pair); }
bool clsGlobalCRServedStats::getDATA_REQUESTS(int pair) { return fetch(kStatements(S("getDATA_REQUESTS")), pair); }
bool clsGlobalCRServedStats::getUNDO_REQUESTS(int pair) { return fetch(kStatements(S("getUNDO_REQUESTS")), pair); }
bool clsGlobalCRServedStats::getTX_REQUESTS(int pair) { return fetch(kStatements(S("getTX_REQUESTS")), pair); }
bool clsGlobalCRServedStats::getCURRENT_RESULTS(int pair) { return fetch(kStatements(S("getCURRENT_RESULTS")), pair); }
bool clsGlobalCRServedStats::getPRIVATE_RESULTS(int pair) { return fetch(kStatements(S("getPRIVATE_RESULTS")), pair); }
bool clsGlobalCRServedStats::getZERO_RESULTS(int pair) { return fetch(kStatements(S("getZERO_RESULTS")), pair); }
bool clsGlobalCRServedStats::getDISK_READ_RESULTS(int pair) { return fetch(kStatements(S("getDISK_READ_RESULTS")), pair); }
bool clsGlobalCRServedStats::getFAIL_RESULTS(int pair) { return fetch(kStatements(S("getFAIL_RESULTS")), pair); }
bool clsGlobalCRServedStats::getFAIRNESS_DOWN_CONVERTS(int pair) { return fetch(kStatements(S("getFAIRNESS_DOWN_CONVERTS")), pair); }
bool clsGlobalCRServedStats::getFAIRNESS_CLEARS(int pair) { return fetch(kStatements(S("getFAIRNESS_CLEARS")), pair); }
bool clsGlobalCRServedStats::getFREE_GC_ELEMENTS(int pair) { return fetch(kStatements(S("getFREE_GC_ELEMENTS")), pair); }
bool clsGlobalCRServedStats::getFLUSHES(int pair) { return fetch(kStatements(S("getFLUSHES")), pair); }
bool clsGlobalCRServedStats::getFLUSHES_QUEUED(int pair) { return fetch(kStatements(S("getFLUSHES_QUEUED")), pair); }
bool clsGlobalCRServedStats::getFLUSH_QUEUE_FULL(int pair) { return fetch(kStatements(S("getFLUSH_QUEUE_FULL")), pair); }
bool clsGlobalCRServedStats::getFLUSH_MAX_TIME(int pair) { return fetch(kStatements(S("getFLUSH_MAX_TIME")), pair); }
bool clsGlobalCRServedStats::getLIGHT_WORKS(int pair) { return fetch(kStatements(S("getLIGHT_WORKS")), pair); }
bool clsGlobalCRServedStats::getERRORS(int pair) { return fetch(kStatements(S("getERRORS")), pair); }

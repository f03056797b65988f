#include "clsWorkloadCharacteristics.h"

#include <string>

#include "RacSql.h"
#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

using racsql::statisticGrowth;

// Each figure is an average time or a share over the pair, from the growth
// of its statistics (a blank where the divisor did not grow). The texts are
// assembled when the program starts; an input holds the lines inside its
// parentheses.
const std::string kGlag = statisticGrowth("glag", "global enqueue gets async");
const std::string kGlsg = statisticGrowth("glsg", "global enqueue gets sync");
const std::string kGlgt = statisticGrowth("glgt", "global enqueue get time");
const std::string kGccrrv = statisticGrowth("gccrrv", "gc cr blocks received");
const std::string kGccrrt = statisticGrowth("gccrrt", "gc cr block receive time");
const std::string kGccurv = statisticGrowth("gccurv", "gc current blocks received");
const std::string kGccurt = statisticGrowth("gccurt", "gc current block receive time");
const std::string kGccrsv = statisticGrowth("gccrsv", "gc cr blocks served");
const std::string kGccrbt = statisticGrowth("gccrbt", "gc cr block build time");
const std::string kGccrst = statisticGrowth("gccrst", "gc cr block send time");
const std::string kGccrft = statisticGrowth("gccrft", "gc cr block flush time");
const std::string kGccusv = statisticGrowth("gccusv", "gc current blocks served");
const std::string kGccupt = statisticGrowth("gccupt", "gc current block pin time");
const std::string kGccust = statisticGrowth("gccust", "gc current block send time");
const std::string kGccuft = statisticGrowth("gccuft", "gc current block flush time");

// The CR blocks flushed, from the CR block server statistics.
const std::string kGccrfl = section::sqlLines(R"(    select e.flushes - b.flushes AS gccrfl
    from stats$cr_block_server b, stats$cr_block_server e
    where b.dbid             = :B1
    and   b.instance_number  = :B2
    and   b.snap_id          = :B3
    and   e.dbid             = :B1
    and   e.instance_number  = :B2
    and   e.snap_id          = :B4
)");

// The current blocks flushed, from the current block server statistics.
const std::string kGccufl = section::sqlLines(R"(    select (e.flush1+e.flush10+e.flush100+e.flush1000+e.flush10000) - (b.flush1+b.flush10+b.flush100+b.flush1000+b.flush10000) AS gccufl
    from stats$current_block_server b, stats$current_block_server e
    where b.dbid            = :B1
    and   b.instance_number = :B2
    and   b.snap_id         = :B3
    and   e.dbid            = :B1
    and   e.instance_number = :B2
    and   e.snap_id         = :B4
)");

const std::string kAgegtSql =
    racsql::crossedInputs("DECODE(glag + glsg, 0, ' ', ROUND((glgt / (glag + glsg)) * 10,1)) AS AGEGT", {kGlag, kGlsg, kGlgt});
const std::string kAgccrbrtSql =
    racsql::crossedInputs("DECODE(gccrrv, 0, ' ', ROUND(10 * gccrrt / gccrrv,1)) AS AGCCRBRT", {kGccrrv, kGccrrt});
const std::string kAgccubrtSql =
    racsql::crossedInputs("DECODE(gccurv, 0, ' ', ROUND(10 * gccurt / gccurv,1)) AS AGCCUBRT", {kGccurv, kGccurt});
const std::string kAgccrbbtSql =
    racsql::crossedInputs("DECODE(gccrsv, 0, ' ', ROUND(10 * gccrbt / gccrsv,1)) AS AGCCRBBT", {kGccrsv, kGccrbt});
const std::string kAgccrbstSql =
    racsql::crossedInputs("DECODE(gccrsv, 0, ' ', ROUND(10 * gccrst / gccrsv,1)) AS AGCCRBST", {kGccrsv, kGccrst});
const std::string kAgccrbftSql =
    racsql::crossedInputs("DECODE(gccrfl, 0, ' ', ROUND(10 * gccrft / gccrfl,1)) AS AGCCRBFT", {kGccrfl, kGccrft});
const std::string kGclffcrbsSql =
    racsql::crossedInputs("DECODE(gccrsv, 0, ' ', ROUND(100*(gccrfl/gccrsv),1)) AS GCLFFCRBS", {kGccrsv, kGccrfl});
const std::string kAgccubptSql =
    racsql::crossedInputs("DECODE(gccusv, 0, ' ', ROUND(10 * gccupt / gccusv,1)) AS AGCCUBPT", {kGccusv, kGccupt});
const std::string kAgccubstSql =
    racsql::crossedInputs("DECODE(gccusv, 0, ' ', ROUND(10 * gccust / gccusv,1)) AS AGCCUBST", {kGccusv, kGccust});
const std::string kAgccubftSql =
    racsql::crossedInputs("DECODE(gccufl, 0, ' ', ROUND(10 * gccuft / gccufl,1)) AS AGCCUBFT", {kGccufl, kGccuft});
const std::string kGclffcubsSql =
    racsql::crossedInputs("DECODE(gccusv, 0, ' ', ROUND(100*(gccufl/gccusv),1)) AS GCLFFCUBS", {kGccusv, kGccufl});


constexpr std::string_view kAgegtSqlColumns[] = {"AGEGT"};
constexpr std::string_view kAgccrbrtSqlColumns[] = {"AGCCRBRT"};
constexpr std::string_view kAgccubrtSqlColumns[] = {"AGCCUBRT"};
constexpr std::string_view kAgccrbbtSqlColumns[] = {"AGCCRBBT"};
constexpr std::string_view kAgccrbstSqlColumns[] = {"AGCCRBST"};
constexpr std::string_view kAgccrbftSqlColumns[] = {"AGCCRBFT"};
constexpr std::string_view kGclffcrbsSqlColumns[] = {"GCLFFCRBS"};
constexpr std::string_view kAgccubptSqlColumns[] = {"AGCCUBPT"};
constexpr std::string_view kAgccubstSqlColumns[] = {"AGCCUBST"};
constexpr std::string_view kAgccubftSqlColumns[] = {"AGCCUBFT"};
constexpr std::string_view kGclffcubsSqlColumns[] = {"GCLFFCUBS"};

constexpr Statement kShapes[] = {
    {"getAGEGT", {}, Fetch::Metric, kAgegtSqlColumns},
    {"getAGCCRBRT", {}, Fetch::Metric, kAgccrbrtSqlColumns},
    {"getAGCCUBRT", {}, Fetch::Metric, kAgccubrtSqlColumns},
    {"getAGCCRBBT", {}, Fetch::Metric, kAgccrbbtSqlColumns},
    {"getAGCCRBST", {}, Fetch::Metric, kAgccrbstSqlColumns},
    {"getAGCCRBFT", {}, Fetch::Metric, kAgccrbftSqlColumns},
    {"getGCLFFCRBS", {}, Fetch::Metric, kGclffcrbsSqlColumns},
    {"getAGCCUBPT", {}, Fetch::Metric, kAgccubptSqlColumns},
    {"getAGCCUBST", {}, Fetch::Metric, kAgccubstSqlColumns},
    {"getAGCCUBFT", {}, Fetch::Metric, kAgccubftSqlColumns},
    {"getGCLFFCUBS", {}, Fetch::Metric, kGclffcubsSqlColumns},
};
const std::string kTexts[] = {kAgegtSql, kAgccrbrtSql, kAgccubrtSql, kAgccrbbtSql, kAgccrbstSql, kAgccrbftSql,
                              kGclffcrbsSql, kAgccubptSql, kAgccubstSql, kAgccubftSql, kGclffcubsSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsWorkloadCharacteristics", section::Kind::SingleRow, section::kPairBinds,
                                      clsWorkloadCharacteristics::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {
    "getAGEGT",
    "getAGCCRBRT",
    "getAGCCUBRT",
    "getAGCCRBBT",
    "getAGCCRBST",
    "getAGCCRBFT",
    "getGCLFFCRBS",
    "getAGCCUBPT",
    "getAGCCUBST",
    "getAGCCUBFT",
    "getGCLFFCUBS",
};

constexpr section::StatementNames S{kShapes};

} // namespace

clsWorkloadCharacteristics::clsWorkloadCharacteristics() : SectionData(kClass) {}

const section::ClassDescriptor& clsWorkloadCharacteristics::descriptor() { return kClass; }

bool clsWorkloadCharacteristics::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsWorkloadCharacteristics::getAGEGT(int pair) { return fetch(kStatements(S("getAGEGT")), pair); }
bool clsWorkloadCharacteristics::getAGCCRBRT(int pair) { return fetch(kStatements(S("getAGCCRBRT")), pair); }
bool clsWorkloadCharacteristics::getAGCCUBRT(int pair) { return fetch(kStatements(S("getAGCCUBRT")), pair); }
bool clsWorkloadCharacteristics::getAGCCRBBT(int pair) { return fetch(kStatements(S("getAGCCRBBT")), pair); }
bool clsWorkloadCharacteristics::getAGCCRBST(int pair) { return fetch(kStatements(S("getAGCCRBST")), pair); }
bool clsWorkloadCharacteristics::getAGCCRBFT(int pair) { return fetch(kStatements(S("getAGCCRBFT")), pair); }
bool clsWorkloadCharacteristics::getGCLFFCRBS(int pair) { return fetch(kStatements(S("getGCLFFCRBS")), pair); }
bool clsWorkloadCharacteristics::getAGCCUBPT(int pair) { return fetch(kStatements(S("getAGCCUBPT")), pair); }
bool clsWorkloadCharacteristics::getAGCCUBST(int pair) { return fetch(kStatements(S("getAGCCUBST")), pair); }
bool clsWorkloadCharacteristics::getAGCCUBFT(int pair) { return fetch(kStatements(S("getAGCCUBFT")), pair); }
bool clsWorkloadCharacteristics::getGCLFFCUBS(int pair) { return fetch(kStatements(S("getGCLFFCUBS")), pair); }

#include "clsRollbackSegmentStorage.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// An optimal size of -4096 means none is set.
constexpr section::SqlText kSelect{R"(select
b.usn AS USN,
e.rssize RSSIZE,
e.aveactive AS ACTIVE,
NVL(decode(e.optsize, -4096, null,e.optsize),' ') AS OPTSIZE,
e.hwmsize AS HWMSIZE
from stats$rollstat b, stats$rollstat e
where b.snap_id         = :B3
and   e.snap_id         = :B4
and   b.dbid            = :B1
and   e.dbid            = :B1
and   b.dbid            = e.dbid
and   b.instance_number = :B2
and   e.instance_number = :B2
and   b.instance_number = e.instance_number
and   e.usn             = b.usn
)"};

constexpr std::string allSql() { return std::string(kSelect.view()) + "order by e.usn "; }
constexpr std::string colSql() { return "select * from ( " + std::string(kSelect.view()) + ") Z where Z.USN = :B5 "; }
constexpr auto kAllSql = section::buildSql<allSql>();
constexpr auto kColSql = section::buildSql<colSql>();

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER},
};

constexpr Statement kStatements[] = {
    {"getROLLBACK_SEGMENT_STORAGE_ALL", kAllSql.view(), Fetch::AllRows},
    {"getROLLBACK_SEGMENT_STORAGE_COL", kColSql.view(), Fetch::KeyedRow},
};

constexpr section::ClassDescriptor kClass{"clsRollbackSegmentStorage", section::Kind::RowSet, kBinds,
                                          clsRollbackSegmentStorage::kRecord, kStatements};

consteval const Statement& S(std::string_view member) { return section::statementOf(kStatements, member); }

} // namespace

clsRollbackSegmentStorage::clsRollbackSegmentStorage() : SectionData(kClass) {}

const section::ClassDescriptor& clsRollbackSegmentStorage::descriptor() { return kClass; }

bool clsRollbackSegmentStorage::getROLLBACK_SEGMENT_STORAGE_ALL(int pair)
{
    return fetch(S("getROLLBACK_SEGMENT_STORAGE_ALL"), pair);
}
bool clsRollbackSegmentStorage::getROLLBACK_SEGMENT_STORAGE_COL(int pair)
{
    return fetch(S("getROLLBACK_SEGMENT_STORAGE_COL"), pair);
}

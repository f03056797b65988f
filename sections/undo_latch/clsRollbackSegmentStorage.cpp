#include "clsRollbackSegmentStorage.h"

#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

// An optimal size of -4096 means none is set.
const section::RowSetSql kSql = section::rowSetSql(section::sqlLines(section::sqlJoin({R"(select
b.usn AS USN,
e.rssize RSSIZE,
e.aveactive AS ACTIVE,
NVL(decode(e.optsize, -4096, null,e.optsize),' ') AS OPTSIZE,
e.hwmsize AS HWMSIZE
)",
    section::pairJoinLines("stats$rollstat", {.andLead = "and   ", .column = 24}),
    R"(and   e.usn             = b.usn
)"})), "order by e.usn", "Z.USN = :B5");

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER}, {"B2", oradb::ORATYPE_NUMBER}, {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER}, {"B5", oradb::ORATYPE_NUMBER},
};
static_assert(section::keysFollow<clsRollbackSegmentStorage::Keys>(kBinds));

constexpr Statement kShapes[] = {
    section::withText({"getROLLBACK_SEGMENT_STORAGE_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getROLLBACK_SEGMENT_STORAGE_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsRollbackSegmentStorage", section::Kind::RowSet, kBinds,
                                      clsRollbackSegmentStorage::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsRollbackSegmentStorage::clsRollbackSegmentStorage() : SectionData(kClass) {}

const section::ClassDescriptor& clsRollbackSegmentStorage::descriptor() { return kClass; }

bool clsRollbackSegmentStorage::getROLLBACK_SEGMENT_STORAGE_ALL(int pair)
{
    return fetch(kStatements(S("getROLLBACK_SEGMENT_STORAGE_ALL")), pair);
}
bool clsRollbackSegmentStorage::getROLLBACK_SEGMENT_STORAGE_COL(int pair)
{
    return fetch(kStatements(S("getROLLBACK_SEGMENT_STORAGE_COL")), pair);
}

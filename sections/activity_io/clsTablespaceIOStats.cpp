#include "clsTablespaceIOStats.h"

#include <string>

#include "sections/common/ComputedBinds.h"
#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

constexpr section::BindParam kBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER},
    {"B2", oradb::ORATYPE_NUMBER},
    {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER},
    {"B5", oradb::ORATYPE_VARCHAR2},
    section::kEla,
};

// Only files read or written in the pair count, in every column; with no
// reads the average read time is 0 and the blocks per read a blank, with no
// waits the average wait time is 0. The temp-file select names three columns
// differently, which a UNION ALL ignores.
using section::sqlJoin;
using section::sqlLines;

// One branch over the file table `files`; the temp-file branch names its
// write and wait columns by their own aliases.
std::string branch(std::string_view files, std::string_view writes, std::string_view perSecond,
                   std::string_view waits)
{
    return sqlJoin({sqlLines(R"(select
e.tsname AS TABLESPACE,
sum (e.phyrds - nvl(b.phyrds,0)) AS PHY_READNUM,
DECODE(:ela,0,' ',ROUND(sum (e.phyrds - nvl(b.phyrds,0))/:ela)) AS PHY_READNUM_PAR_SEC,
ROUND(decode( sum(e.phyrds - nvl(b.phyrds,0)), 0, 0, (sum(e.readtim - nvl(b.readtim,0)) / sum(e.phyrds  - nvl(b.phyrds,0)))*10),1) AS READTIME_PER_PHY_READNUM,
DECODE( sum(e.phyrds - nvl(b.phyrds,0)), 0, ' ', ROUND(sum(e.phyblkrd - nvl(b.phyblkrd,0)) / sum(e.phyrds - nvl(b.phyrds,0)),1)) AS PHY_READBLK_PER_PHY_READNUM,
)"),
                    "sum (e.phywrts - nvl(b.phywrts,0)) AS ", writes, ", ",
                    "DECODE(:ela,0,' ',ROUND(sum (e.phywrts - nvl(b.phywrts,0))/:ela)) AS ", perSecond, ", ",
                    "sum (e.wait_count - nvl(b.wait_count,0)) AS ", waits, ", ", sqlLines(R"(ROUND(decode (sum(e.wait_count - nvl(b.wait_count, 0)), 0, 0, (sum(e.time - nvl(b.time,0)) / sum(e.wait_count - nvl(b.wait_count,0)))*10),1) AS DBFILE_WAIT_TIME_PER_WAIT_NUM,
sum (e.phyrds - nvl(b.phyrds,0)) + sum (e.phywrts - nvl(b.phywrts,0)) AS TOTAL_PHY_NUM
)"),
                    "from ", files, " e, ", files, " b ", sqlLines(R"(where b.snap_id(+) = :B3
and e.snap_id = :B4
and b.dbid(+) = :B1
and e.dbid = :B1
and b.dbid(+) = e.dbid
and b.instance_number(+) = :B2
and e.instance_number = :B2
and b.instance_number(+) = e.instance_number
and b.tsname(+) = e.tsname
and b.filename(+) = e.filename
and ( (e.phyrds - nvl(b.phyrds,0) ) + (e.phywrts - nvl(b.phywrts,0) ) ) > 0
group by e.tsname
)")});
}

// The texts are assembled when the program starts.
const std::string kBranches = branch("stats$filestatxs", "PHY_WRITENUM", "PHY_WRITENUM_PAR_SEC", "WAIT_NUM") +
                              "union all " + branch("stats$tempstatxs", "writes", "wps", "waits");
const section::RowSetSql kSql = section::rowSetSql(kBranches, "order by TOTAL_PHY_NUM desc", "Z.TABLESPACE = :B5");

constexpr Statement kShapes[] = {
    section::kGetELA,
    section::withText({"getTABLESPACE_IO_STATS_ALL", {}, Fetch::AllRows}, kSql.all),
    section::withText({"getTABLESPACE_IO_STATS_COL", {}, Fetch::KeyedRow}, kSql.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsTablespaceIOStats", section::Kind::RowSet, kBinds,
                                      clsTablespaceIOStats::kRecord, kStatements.all()};

constexpr section::StatementNames S{kShapes};

} // namespace

clsTablespaceIOStats::clsTablespaceIOStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsTablespaceIOStats::descriptor() { return kClass; }

bool clsTablespaceIOStats::getTABLESPACE_IO_STATS_ALL(int pair) { return fetch(kStatements(S("getTABLESPACE_IO_STATS_ALL")), pair); }
bool clsTablespaceIOStats::getTABLESPACE_IO_STATS_COL(int pair) { return fetch(kStatements(S("getTABLESPACE_IO_STATS_COL")), pair); }

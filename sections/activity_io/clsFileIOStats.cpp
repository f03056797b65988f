#include "clsFileIOStats.h"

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

// Each figure is the file's growth over the pair, a file without a start row
// counting from 0; a zero ela, read count or wait count gives a blank
// instead of the quotient that divides by it.
constexpr section::SqlText kReadColumns{R"(select
e.tsname AS TABLESPACE,
e.filename AS FILENAME,
e.phyrds - nvl(b.phyrds,0) AS PHY_READNUM,
DECODE(:ela,0,' ',ROUND((e.phyrds - nvl(b.phyrds,0)) / :ela)) AS PHY_READNUM_PAR_SEC,
DECODE((e.phyrds - nvl(b.phyrds, 0)), 0, ' ',ROUND(((e.readtim - nvl(b.readtim,0)) / (e.phyrds - nvl(b.phyrds,0))) * 10,1)) AS READTIME_PER_PHY_READNUM,
)"};

constexpr section::SqlText kMrtFromView{R"(DECODE(max_read.mrt,null, ' ',max_read.mrt) AS MRT,
)"};

constexpr section::SqlText kMrtBlank{R"(' ' AS MRT,
)"};

constexpr section::SqlText kOtherColumns{R"(DECODE((e.phyrds - nvl(b.phyrds, 0)), 0, ' ', ROUND((e.phyblkrd - nvl(b.phyblkrd,0)) / (e.phyrds - nvl(b.phyrds,0)),1)) AS PHY_READBLK_PER_PHY_READNUM,
e.phywrts - nvl(b.phywrts,0) AS PHY_WRITENUM,
DECODE(:ela,0,' ',ROUND((e.phywrts - nvl(b.phywrts,0)) / :ela)) AS PHY_WRITENUM_PAR_SEC,
e.wait_count - nvl(b.wait_count,0) AS WAIT_NUM,
DECODE((e.wait_count - nvl(b.wait_count, 0)), 0, ' ',ROUND(((e.time - nvl(b.time,0)) / (e.wait_count - nvl(b.wait_count,0))) * 10,1)) AS DBFILE_WAIT_TIME_PER_WAIT_NUM
)"};

// The highest read-time class whose single-block reads grew, per file.
constexpr section::SqlText kMaxReadHead{R"((
select max(e.singleblkrdtim_milli) AS mrt, e.file# AS fn
)"};

constexpr section::SqlText kMaxReadTail{R"(where b.snap_id(+) = :B3
and e.snap_id = :B4
and b.dbid(+) = :B1
and e.dbid = :B1
and b.dbid(+) = e.dbid
and b.instance_number(+) = :B2
and e.instance_number = :B2
and b.instance_number(+) = e.instance_number
and b.file#(+) = e.file#
and b.singleblkrdtim_milli(+) = e.singleblkrdtim_milli
and (e.singleblkrds - nvl(b.singleblkrds,0)) > 0
group by e.file#
) max_read
)"};

constexpr section::SqlText kJoinHead{R"(where b.snap_id(+) = :B3
and e.snap_id = :B4
and b.dbid(+) = :B1
and e.dbid = :B1
and b.dbid(+) = e.dbid
and b.instance_number(+) = :B2
and e.instance_number = :B2
and b.instance_number(+) = e.instance_number
and b.tsname(+) = e.tsname
and b.filename(+) = e.filename
)"};

constexpr section::SqlText kJoinMaxRead{R"(and max_read.fn(+) = e.file#
)"};

constexpr section::SqlText kReadOrWritten{R"(and ((e.phyrds - nvl(b.phyrds,0)) + (e.phywrts - nvl(b.phywrts,0))) > 0
)"};

enum class Mrt { None, FromView, Blank };

// One branch over the file table (stats$filestatxs or stats$tempstatxs),
// with the histogram view over histTable where that is not empty.
std::string branch(std::string_view fileTable, std::string_view histTable, Mrt mrt)
{
    std::string s(kReadColumns.view());
    if (mrt == Mrt::FromView)
        s += kMrtFromView.view();
    else if (mrt == Mrt::Blank)
        s += kMrtBlank.view();
    s += kOtherColumns.view();
    s += "from " + std::string(fileTable) + " e, " + std::string(fileTable) + " b";
    if (!histTable.empty()) {
        s += ", ";
        s += kMaxReadHead.view();
        s += "from " + std::string(histTable) + " b, " + std::string(histTable) + " e ";
        s += kMaxReadTail.view();
    } else {
        s += " ";
    }
    s += kJoinHead.view();
    if (!histTable.empty())
        s += kJoinMaxRead.view();
    s += kReadOrWritten.view();
    return s;
}

constexpr std::string_view kOrder = "order by TABLESPACE, FILENAME";

std::string form10()
{
    return branch("stats$filestatxs", "stats$file_histogram", Mrt::FromView) + "union all " +
           branch("stats$tempstatxs", "stats$temp_histogram", Mrt::FromView);
}
std::string form11()
{
    return branch("stats$filestatxs", "stats$file_histogram", Mrt::FromView) + "union all " +
           branch("stats$tempstatxs", "", Mrt::Blank);
}
std::string form9()
{
    return branch("stats$filestatxs", "", Mrt::None) + "union " + branch("stats$tempstatxs", "", Mrt::None);
}

// The file is matched by its name alone, in any tablespace; the "10" form
// keeps the order inside the view.
constexpr std::string_view kFile = "Z.FILENAME = :B5";
const section::RowSetSql kForm10 = section::rowSetSql(section::sqlJoin({form10(), kOrder, " "}), "", kFile);
const section::RowSetSql kForm11 = section::rowSetSql(form11(), kOrder, kFile);
const section::RowSetSql kForm9 = section::rowSetSql(form9(), kOrder, kFile);

// The "9" form has no MRT column; the field stays empty.
constexpr auto kWithoutMrt = section::fieldsOf(clsFileIOStats::kColumns9);

constexpr Statement kShapes[] = {
    section::kGetELA,
    section::withText({"getFILE_IO_STATS_ALL", {}, Fetch::AllRows, {}, true, "10"}, kForm10.all),
    section::withText({"getFILE_IO_STATS_COL", {}, Fetch::KeyedRow, {}, true, "10"}, kForm10.keyed),
    section::withText({"getFILE_IO_STATS_ALL", {}, Fetch::AllRows, {}, true, "11"}, kForm11.all),
    section::withText({"getFILE_IO_STATS_COL", {}, Fetch::KeyedRow, {}, true, "11"}, kForm11.keyed),
    section::withText({"getFILE_IO_STATS_ALL", {}, Fetch::AllRows, kWithoutMrt, true, "9"}, kForm9.all),
    section::withText({"getFILE_IO_STATS_COL", {}, Fetch::KeyedRow, kWithoutMrt, true, "9"}, kForm9.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsFileIOStats", section::Kind::RowSet, kBinds, clsFileIOStats::kRecord,
                                      kStatements.all()};

// The getters run by name, resolved with every other when the catalogue is
// built (a name the class lacks stops the program there).
const section::NamedGetter kAllGetter{&clsFileIOStats::descriptor, "getFILE_IO_STATS_ALL"};
const section::NamedGetter kColGetter{&clsFileIOStats::descriptor, "getFILE_IO_STATS_COL"};

} // namespace

clsFileIOStats::clsFileIOStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsFileIOStats::descriptor() { return kClass; }

// Any other version runs nothing and succeeds: the grid stores no row, a
// series its one empty row.
bool clsFileIOStats::getFILE_IO_STATS_ALL(int pair)
{
    return fetchForVersion(kAllGetter, pair, NoVariant::Skip);
}

bool clsFileIOStats::getFILE_IO_STATS_COL(int pair)
{
    return fetchForVersion(kColGetter, pair, NoVariant::Skip);
}

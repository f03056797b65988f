#include "clsFileReadHistogramStats.h"

#include <string>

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
};

// The start rows are outer-joined per file and class; a class whose count
// did not grow is left out before the grouping, so a fallen count is not
// subtracted and a file without growth has no row.
constexpr section::SqlText kDataFilesSql{R"(select
fse.tsname AS TABLESPACE,
fse.filename AS FILENAME,
sum(case when (0 <= e.singleblkrdtim_milli) and (e.singleblkrdtim_milli <= 2) then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS TO2,
sum(case when e.singleblkrdtim_milli = 4 then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS TO4,
sum(case when e.singleblkrdtim_milli = 8 then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS TO8,
sum(case when e.singleblkrdtim_milli = 16 then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS TO16,
sum(case when e.singleblkrdtim_milli = 32 then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS TO32,
sum(case when 32 < e.singleblkrdtim_milli then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS OVER32
from stats$file_histogram e, stats$file_histogram b, stats$filestatxs fse
where b.snap_id(+) = :B3
and e.snap_id = :B4
and e.dbid = :B1
and b.dbid(+) = e.dbid
and e.instance_number = :B2
and b.instance_number(+) = e.instance_number
and b.file#(+) = e.file#
and b.singleblkrdtim_milli(+) = e.singleblkrdtim_milli
and fse.snap_id = e.snap_id
and fse.dbid = e.dbid
and fse.instance_number = e.instance_number
and fse.file# = e.file#
and (e.singleblkrds - nvl(b.singleblkrds,0)) > 0
group by fse.tsname, fse.filename
)"};

// The temp-file branch is the data-file branch over the temp tables, with
// tse for the file row's alias.
std::string tempFiles()
{
    std::string s(kDataFilesSql.view());
    s = section::sqlReplaced(std::move(s), "stats$file_histogram", "stats$temp_histogram");
    s = section::sqlReplaced(std::move(s), "stats$filestatxs", "stats$tempstatxs");
    return section::sqlReplaced(std::move(s), "fse", "tse");
}

// The texts are assembled when the program starts.
const std::string kDataFiles(kDataFilesSql.view());
const section::RowSetSql kDataFilesTexts = section::rowSetSql(kDataFiles, "", "Z.FILENAME = :B5");
const section::RowSetSql kBothTexts = section::rowSetSql(kDataFiles + "union all " + tempFiles(), "", "Z.FILENAME = :B5");

// "9" and "10" run the two-branch form, "11" the data-file form.
constexpr Statement kShapes[] = {
    {"getFILE_READ_HISTOGRAM_STATS_ALL", {}, Fetch::AllRows, {}, true, "9"},
    {"getFILE_READ_HISTOGRAM_STATS_COL", {}, Fetch::KeyedRow, {}, true, "9"},
    {"getFILE_READ_HISTOGRAM_STATS_ALL", {}, Fetch::AllRows, {}, true, "10"},
    {"getFILE_READ_HISTOGRAM_STATS_COL", {}, Fetch::KeyedRow, {}, true, "10"},
    {"getFILE_READ_HISTOGRAM_STATS_ALL", {}, Fetch::AllRows, {}, true, "11"},
    {"getFILE_READ_HISTOGRAM_STATS_COL", {}, Fetch::KeyedRow, {}, true, "11"},
};
const std::string kTexts[] = {kBothTexts.all,  kBothTexts.keyed,      kBothTexts.all,
                              kBothTexts.keyed, kDataFilesTexts.all, kDataFilesTexts.keyed};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsFileReadHistogramStats", section::Kind::RowSet, kBinds,
                                      clsFileReadHistogramStats::kRecord, kStatements.all()};

} // namespace

clsFileReadHistogramStats::clsFileReadHistogramStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsFileReadHistogramStats::descriptor() { return kClass; }

// Any other version has no form: the getter fails, unbinding and showing its box.
bool clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_ALL(int pair)
{
    return fetchForVersion("getFILE_READ_HISTOGRAM_STATS_ALL", pair, NoVariant::Fail);
}

bool clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_COL(int pair)
{
    return fetchForVersion("getFILE_READ_HISTOGRAM_STATS_COL", pair, NoVariant::Fail);
}

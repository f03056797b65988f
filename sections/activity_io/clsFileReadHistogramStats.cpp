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
// subtracted and a file without growth has no row. One branch reads the
// data files (histogram stats$file_histogram, file rows stats$filestatxs as
// fse), the other the temp files (stats$temp_histogram, stats$tempstatxs as
// tse).
std::string filesSql(std::string_view histogram, std::string_view files, std::string_view f)
{
    using section::sqlJoin;
    using section::sqlLines;
    return sqlJoin({"select ", f, ".tsname AS TABLESPACE, ", f, ".filename AS FILENAME, ", sqlLines(R"(sum(case when (0 <= e.singleblkrdtim_milli) and (e.singleblkrdtim_milli <= 2) then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS TO2,
sum(case when e.singleblkrdtim_milli = 4 then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS TO4,
sum(case when e.singleblkrdtim_milli = 8 then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS TO8,
sum(case when e.singleblkrdtim_milli = 16 then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS TO16,
sum(case when e.singleblkrdtim_milli = 32 then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS TO32,
sum(case when 32 < e.singleblkrdtim_milli then (e.singleblkrds - nvl(b.singleblkrds,0)) else 0 end) AS OVER32
)"),
                    "from ", histogram, " e, ", histogram, " b, ", files, " ", f, " ", sqlLines(R"(where b.snap_id(+) = :B3
and e.snap_id = :B4
and e.dbid = :B1
and b.dbid(+) = e.dbid
and e.instance_number = :B2
and b.instance_number(+) = e.instance_number
and b.file#(+) = e.file#
and b.singleblkrdtim_milli(+) = e.singleblkrdtim_milli
)"),
                    "and ", f, ".snap_id = e.snap_id and ", f, ".dbid = e.dbid and ", f,
                    ".instance_number = e.instance_number and ", f, ".file# = e.file# ",
                    "and (e.singleblkrds - nvl(b.singleblkrds,0)) > 0 group by ", f, ".tsname, ", f, ".filename "});
}

// The texts are assembled when the program starts.
const std::string kDataFiles = filesSql("stats$file_histogram", "stats$filestatxs", "fse");
const section::RowSetSql kDataFilesTexts = section::rowSetSql(kDataFiles, "", "Z.FILENAME = :B5");
const section::RowSetSql kBothTexts = section::rowSetSql(
    kDataFiles + "union all " + filesSql("stats$temp_histogram", "stats$tempstatxs", "tse"), "", "Z.FILENAME = :B5");

// "9" and "10" run the two-branch form, "11" the data-file form.
constexpr Statement kShapes[] = {
    section::withText({"getFILE_READ_HISTOGRAM_STATS_ALL", {}, Fetch::AllRows, {}, true, "9"}, kBothTexts.all),
    section::withText({"getFILE_READ_HISTOGRAM_STATS_COL", {}, Fetch::KeyedRow, {}, true, "9"}, kBothTexts.keyed),
    section::withText({"getFILE_READ_HISTOGRAM_STATS_ALL", {}, Fetch::AllRows, {}, true, "10"}, kBothTexts.all),
    section::withText({"getFILE_READ_HISTOGRAM_STATS_COL", {}, Fetch::KeyedRow, {}, true, "10"}, kBothTexts.keyed),
    section::withText({"getFILE_READ_HISTOGRAM_STATS_ALL", {}, Fetch::AllRows, {}, true, "11"}, kDataFilesTexts.all),
    section::withText({"getFILE_READ_HISTOGRAM_STATS_COL", {}, Fetch::KeyedRow, {}, true, "11"}, kDataFilesTexts.keyed),
};
const section::StatementTexts kStatements{kShapes};

const section::ClassDescriptor kClass{"clsFileReadHistogramStats", section::Kind::RowSet, kBinds,
                                      clsFileReadHistogramStats::kRecord, kStatements.all()};

// The getters run by name, resolved with every other when the catalogue is
// built (a name the class lacks stops the program there).
const section::NamedGetter kAllGetter{&clsFileReadHistogramStats::descriptor, "getFILE_READ_HISTOGRAM_STATS_ALL"};
const section::NamedGetter kColGetter{&clsFileReadHistogramStats::descriptor, "getFILE_READ_HISTOGRAM_STATS_COL"};

} // namespace

clsFileReadHistogramStats::clsFileReadHistogramStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsFileReadHistogramStats::descriptor() { return kClass; }

// Any other version has no form: the getter fails, unbinding and showing its box.
bool clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_ALL(int pair)
{
    return fetchForVersion(kAllGetter, pair, NoVariant::Fail);
}

bool clsFileReadHistogramStats::getFILE_READ_HISTOGRAM_STATS_COL(int pair)
{
    return fetchForVersion(kColGetter, pair, NoVariant::Fail);
}

#include "clsGlobalCURRENTServedStats.h"

#include <cctype>
#include <string>

#include "sections/common/SqlText.h"

namespace {

using section::Fetch;
using section::Statement;

using section::sqlJoin;

// Each statement spreads one operation of the current block server (pins,
// flushes, writes) over its time buckets: the operations of the pair, then
// each bucket's share in percent ('990.99', eight wide; 0 where there were
// none). Assembled when the program starts.
constexpr std::string_view kBuckets[] = {"1", "10", "100", "1000", "10000"};

std::string buckets(std::string_view total, std::string_view bucket)
{
    std::string e, b;
    for (std::string_view k : kBuckets) {
        e += sqlJoin({e.empty() ? "" : "+", "e.", bucket, k});
        b += sqlJoin({b.empty() ? "" : "+", "b.", bucket, k});
    }
    auto upper = [](std::string_view name) {
        std::string out(name);
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string totalAlias = upper(total), bucketAlias = upper(bucket);

    section::SqlBuilder t;
    t << "select" << sqlJoin({total, " AS ", totalAlias, ","});
    for (std::size_t i = 0; i < std::size(kBuckets); ++i)
        t << sqlJoin({"lpad(to_char(decode(", total, ",0,0,100*", bucket, kBuckets[i], "/", total, "),'990.99'),8,' ') AS ",
                      bucketAlias, kBuckets[i], i + 1 < std::size(kBuckets) ? "," : ""});
    t << "from" << "(" << "    select" << sqlJoin({"    (", e, " - (", b, ")) AS ", total, ","});
    for (std::size_t i = 0; i < std::size(kBuckets); ++i)
        t << sqlJoin({"    e.", bucket, kBuckets[i], " - b.", bucket, kBuckets[i], " AS ", bucket, kBuckets[i],
                      i + 1 < std::size(kBuckets) ? "," : ""});
    t << "    from stats$current_block_server b, stats$current_block_server e" << "    where b.snap_id = :B3"
      << "    and e.snap_id = :B4" << "    and b.instance_number = :B2" << "    and e.instance_number = :B2"
      << "    and b.dbid = :B1" << "    and e.dbid = :B1" << ")";
    return std::move(t).str();
}

const std::string kPinsSql = buckets("pins", "pin");
const std::string kFlushesSql = buckets("flushes", "flush");
const std::string kWritesSql = buckets("writes", "write");

constexpr std::string_view kPinsSqlColumns[] = {"PINS", "PIN1", "PIN10", "PIN100", "PIN1000", "PIN10000"};
constexpr std::string_view kFlushesSqlColumns[] = {"FLUSHES", "FLUSH1", "FLUSH10", "FLUSH100", "FLUSH1000", "FLUSH10000"};
constexpr std::string_view kWritesSqlColumns[] = {"WRITES", "WRITE1", "WRITE10", "WRITE100", "WRITE1000", "WRITE10000"};

constexpr Statement kShapes[] = {
    {"getPINS", {}, Fetch::Metric, kPinsSqlColumns},
    {"getFLUSHES", {}, Fetch::Metric, kFlushesSqlColumns},
    {"getWRITES", {}, Fetch::Metric, kWritesSqlColumns},
};
const std::string kTexts[] = {kPinsSql, kFlushesSql, kWritesSql};
const section::StatementTexts kStatements{kShapes, kTexts};

const section::ClassDescriptor kClass{"clsGlobalCURRENTServedStats", section::Kind::SingleRow, section::kPairBinds,
                                      clsGlobalCURRENTServedStats::kRecord, kStatements.all()};

constexpr std::string_view kAll[] = {
    "getPINS",
    "getFLUSHES",
    "getWRITES",
};

constexpr section::StatementNames S{kShapes};

} // namespace

clsGlobalCURRENTServedStats::clsGlobalCURRENTServedStats() : SectionData(kClass) {}

const section::ClassDescriptor& clsGlobalCURRENTServedStats::descriptor() { return kClass; }

bool clsGlobalCURRENTServedStats::getALL(int pair) { return fetchInOrder(kAll, pair); }
bool clsGlobalCURRENTServedStats::getPINS(int pair) { return fetch(kStatements(S("getPINS")), pair); }
bool clsGlobalCURRENTServedStats::getFLUSHES(int pair) { return fetch(kStatements(S("getFLUSHES")), pair); }
bool clsGlobalCURRENTServedStats::getWRITES(int pair) { return fetch(kStatements(S("getWRITES")), pair); }

// The sixteen "Segments by" texts are assembled from one pattern; three of
// them, written out here (one skeleton and each case's own statistics), pin
// the pattern down token for token, and
// every text's select list comes back in its ordering's column order.
#include <algorithm>

#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "sections/common/SqlText.h"
#include "sections/segments/clsSegmentsby.h"

namespace {

// What every text holds around its own statistics, written as the
// top-ten text: {columns} follows the naming columns, {deltas} the
// segment's keys, {ranked} is the ranking statistic. The one-segment text
// drops the three lines that hold "{top}".
const char* const kSkeleton = R"(select
n.OWNER AS OWNER,
n.TABLESPACE_NAME AS TABLESPACE,
n.OBJECT_NAME AS OBJECT_NAME,
NVL(n.SUBOBJECT_NAME,' ') AS SUBOBJECT_NAME,
n.OBJECT_TYPE AS OBJECT_TYPE,
{columns}
from stats$seg_stat_obj n,
(
    select
    *
    from (
        select
        e.dataobj#,
        e.obj#,
        e.ts#,
        e.dbid,
        {deltas}
        from stats$seg_stat e, stats$seg_stat b
        where b.snap_id(+) = :B3
        and e.snap_id = :B4
        and b.dbid(+) = :B1
        and e.dbid = :B1
        and b.instance_number(+) = :B2
        and e.instance_number = :B2
        and b.ts#(+) = e.ts#
        and b.obj#(+) = e.obj#
        and b.dataobj#(+) = e.dataobj#
        and e.{ranked} - nvl(b.{ranked}, 0) > 0
        {top}order by {ranked} desc
    ) d
    {top}where rownum <= 10
) r
where n.dataobj# = r.dataobj#
and n.obj# = r.obj#
and n.ts# = r.ts#
and n.dbid = r.dbid
and 7 <= (select snap_level from stats$snapshot where snap_id = :B3 and dbid = :B1 and instance_number = :B2)
{top}order by r.{ranked} desc
)";

// The one-segment text wraps the rest of the skeleton.
const char* const kKeyedHead = R"(select
*
from
(
)";
const char* const kKeyedTail = R"() Z
where Z.OWNER = :B5
and Z.OBJECT_NAME = :B6
and Z.SUBOBJECT_NAME = :B7
and Z.OBJECT_TYPE = :B8
)";

// The instance-wide statistics that close every select list.
const char* const kWideColumns = R"(
r.DB_BLOCK_CHANGES AS DB_BLOCK_CHANGES,
r.PHYSICAL_READS AS PHYSICAL_READS,
r.PHYSICAL_WRITES AS PHYSICAL_WRITES,
r.DIRECT_PHYSICAL_READS AS DIRECT_PHYSICAL_READS,
r.DIRECT_PHYSICAL_WRITES AS DIRECT_PHYSICAL_WRITES,
r.BUFFER_BUSY_WAITS AS BUFFER_BUSY_WAITS,
r.ROW_LOCK_WAITS AS ROW_LOCK_WAITS,
r.ITL_WAITS AS ITL_WAITS)";
const char* const kWideDeltas = R"(
e.DB_BLOCK_CHANGES - nvl(b.DB_BLOCK_CHANGES,0) AS DB_BLOCK_CHANGES,
e.PHYSICAL_READS - nvl(b.PHYSICAL_READS,0) AS PHYSICAL_READS,
e.PHYSICAL_WRITES - nvl(b.PHYSICAL_WRITES,0) AS PHYSICAL_WRITES,
e.DIRECT_PHYSICAL_READS - nvl(b.DIRECT_PHYSICAL_READS,0) AS DIRECT_PHYSICAL_READS,
e.DIRECT_PHYSICAL_WRITES - nvl(b.DIRECT_PHYSICAL_WRITES,0) AS DIRECT_PHYSICAL_WRITES,
e.BUFFER_BUSY_WAITS - nvl(b.BUFFER_BUSY_WAITS,0) AS BUFFER_BUSY_WAITS,
e.ROW_LOCK_WAITS - nvl(b.ROW_LOCK_WAITS,0) AS ROW_LOCK_WAITS,
e.ITL_WAITS - nvl(b.ITL_WAITS,0) AS ITL_WAITS)";

const std::string kLogicalReadsColumns = std::string(R"(
r.LOGICAL_READS AS LOGICAL_READS,
ROUND(r.RATIO * 100,1) AS PCT_TOTAL,)") + kWideColumns;
const std::string kLogicalReadsDeltas = std::string(R"(
e.LOGICAL_READS - nvl(b.LOGICAL_READS, 0) AS LOGICAL_READS,
ratio_to_report(e.LOGICAL_READS - nvl(b.LOGICAL_READS, 0)) OVER () AS RATIO,)") + kWideDeltas;

const std::string kGcBufferBusyColumns = std::string(R"(
r.GC_BUFFER_BUSY AS GC_BUFFER_BUSY,
ROUND(r.RATIO * 100,1) AS PCT_TOTAL,
r.GC_CR_BLOCKS_RECEIVED AS GC_CR_BLOCKS_RECEIVED,
r.GC_CURRENT_BLOCKS_RECEIVED AS GC_CURRENT_BLOCKS_RECEIVED,
DECODE(r.GLOBAL_CACHE_CR_BLOCKS_SERVED,null,' ',r.GLOBAL_CACHE_CR_BLOCKS_SERVED) AS GLOBAL_CACHE_CR_BLOCKS_SERVED,
DECODE(r.GLOBAL_CACHE_CU_BLOCKS_SERVED,null,' ',r.GLOBAL_CACHE_CU_BLOCKS_SERVED) AS GLOBAL_CACHE_CU_BLOCKS_SERVED,
r.LOGICAL_READS AS LOGICAL_READS,)") + kWideColumns;
const std::string kGcBufferBusyDeltas = std::string(R"(
e.GC_BUFFER_BUSY - nvl(b.GC_BUFFER_BUSY,0) AS GC_BUFFER_BUSY,
ratio_to_report(e.GC_BUFFER_BUSY - nvl(b.GC_BUFFER_BUSY, 0)) OVER () AS RATIO,
e.GC_CR_BLOCKS_RECEIVED - nvl(b.GC_CR_BLOCKS_RECEIVED,0) AS GC_CR_BLOCKS_RECEIVED,
e.GC_CURRENT_BLOCKS_RECEIVED - nvl(b.GC_CURRENT_BLOCKS_RECEIVED,0) AS GC_CURRENT_BLOCKS_RECEIVED,
e.GLOBAL_CACHE_CR_BLOCKS_SERVED - nvl(b.GLOBAL_CACHE_CR_BLOCKS_SERVED,0) AS GLOBAL_CACHE_CR_BLOCKS_SERVED,
e.GLOBAL_CACHE_CU_BLOCKS_SERVED - nvl(b.GLOBAL_CACHE_CU_BLOCKS_SERVED,0) AS GLOBAL_CACHE_CU_BLOCKS_SERVED,
e.LOGICAL_READS - nvl(b.LOGICAL_READS, 0) AS LOGICAL_READS,)") + kWideDeltas;

struct TextCase {
    std::string_view member;
    std::string_view ranked;
    const std::string& columns;
    const std::string& deltas;
    bool top;
};

// The skeleton filled in for one case.
std::string expectedText(const TextCase& c)
{
    std::string out;
    std::string_view rest = kSkeleton;
    while (!rest.empty()) {
        std::string_view line = rest.substr(0, rest.find('\n') + 1);
        rest.remove_prefix(line.size());
        if (line.find("{top}") != std::string_view::npos && !c.top)
            continue;
        out += line;
    }
    for (auto [hole, fill] : {std::pair<std::string_view, std::string_view>{"{top}", ""},
                              {"{columns}", c.columns}, {"{deltas}", c.deltas}, {"{ranked}", c.ranked}})
        for (std::size_t at = out.find(hole); at != std::string::npos; at = out.find(hole, at + fill.size()))
            out.replace(at, hole.size(), fill);
    return c.top ? out : std::string(kKeyedHead) + out + kKeyedTail;
}

// Blank runs, line breaks and indentation outside quotes are one blank.
std::string tokens(std::string_view sql)
{
    std::string out;
    bool quoted = false, blank = false;
    for (char c : sql) {
        if (c == '\'')
            quoted = !quoted;
        const bool space = !quoted && (c == ' ' || c == '\n' || c == '\t');
        if (space) {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out.push_back(' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

std::string_view textOf(std::string_view member)
{
    for (const section::Statement& s : clsSegmentsby::descriptor().statements)
        if (s.member == member)
            return s.sql;
    throw std::logic_error(std::string(member));
}

} // namespace

TEST(clsSegmentsbyTexts, ThreeTextsInFull)
{
    const TextCase cases[] = {
        {"getSEGMENTS_BY_LOGICAL_READS_ALL", "LOGICAL_READS", kLogicalReadsColumns, kLogicalReadsDeltas, true},
        {"getSEGMENTS_BY_LOGICAL_READS_COL", "LOGICAL_READS", kLogicalReadsColumns, kLogicalReadsDeltas, false},
        {"getSEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS_ALL", "GC_BUFFER_BUSY", kGcBufferBusyColumns,
         kGcBufferBusyDeltas, true},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(tokens(textOf(c.member)), tokens(expectedText(c))) << c.member;
    // Each piece is followed by exactly one blank.
    const std::string_view t = textOf("getSEGMENTS_BY_ITL_WAITS_COL");
    EXPECT_EQ(t.find("  "), std::string_view::npos);
    EXPECT_EQ(t.back(), ' ');
}

TEST(clsSegmentsbyTexts, EveryOrderingReturnsItsColumnsInOrder)
{
    const std::vector<std::string> head = {"OWNER", "TABLESPACE", "OBJECT_NAME", "SUBOBJECT_NAME", "OBJECT_TYPE"};
    const std::vector<std::string> wide = {"LOGICAL_READS",         "DB_BLOCK_CHANGES",       "PHYSICAL_READS",
                                           "PHYSICAL_WRITES",       "DIRECT_PHYSICAL_READS",  "DIRECT_PHYSICAL_WRITES",
                                           "BUFFER_BUSY_WAITS",     "ROW_LOCK_WAITS",         "ITL_WAITS"};
    const std::vector<std::string> gc = {"GC_BUFFER_BUSY", "GC_CR_BLOCKS_RECEIVED", "GC_CURRENT_BLOCKS_RECEIVED",
                                         "GLOBAL_CACHE_CR_BLOCKS_SERVED", "GLOBAL_CACHE_CU_BLOCKS_SERVED"};
    // The ranking statistic, PCT_TOTAL, then the rest in their family's order;
    // the physical reads texts put PHYSICAL_WRITES first.
    auto order = [&](const std::string& s) {
        std::vector<std::string> out = head;
        out.push_back(s);
        out.push_back("PCT_TOTAL");
        const bool isGc = std::find(gc.begin(), gc.end(), s) != gc.end();
        std::vector<std::string> rest;
        if (s == "PHYSICAL_READS")
            rest = {"PHYSICAL_WRITES", "LOGICAL_READS", "DB_BLOCK_CHANGES", "DIRECT_PHYSICAL_READS",
                    "DIRECT_PHYSICAL_WRITES", "BUFFER_BUSY_WAITS", "ROW_LOCK_WAITS", "ITL_WAITS"};
        else {
            if (isGc)
                rest = gc;
            rest.insert(rest.end(), wide.begin(), wide.end());
        }
        for (const std::string& r : rest)
            if (r != s)
                out.push_back(r);
        return out;
    };
    const std::pair<const char*, const char*> orderings[] = {
        {"SEGMENTS_BY_LOGICAL_READS", "LOGICAL_READS"},
        {"SEGMENTS_BY_PHYSICAL_READS", "PHYSICAL_READS"},
        {"SEGMENTS_BY_ROW_LOCK_WAITS", "ROW_LOCK_WAITS"},
        {"SEGMENTS_BY_ITL_WAITS", "ITL_WAITS"},
        {"SEGMENTS_BY_BUFFER_BUSY_WAITS", "BUFFER_BUSY_WAITS"},
        {"SEGMENTS_BY_GLOBAL_CACHE_BUFFER_BUSY_WAITS", "GC_BUFFER_BUSY"},
        {"SEGMENTS_BY_CR_BLOCKS_RECEIVED", "GC_CR_BLOCKS_RECEIVED"},
        {"SEGMENTS_BY_CURRENT_BLOCKS_RECEIVED", "GC_CURRENT_BLOCKS_RECEIVED"},
    };
    fixture::FixtureRepository fx;
    auto db = fx.open();
    for (const char* b : {"B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8"}) {
        db->Parameters().Add(b, 0, oradb::ORAPARM_INPUT);
        db->Parameters()(b).setValue("1");
    }
    for (const auto& [stem, stat] : orderings)
        for (const char* suffix : {"_ALL", "_COL"}) {
            const std::string member = std::string("get") + stem + suffix;
            SCOPED_TRACE(member);
            auto rs = db->DbCreateDynaset(textOf(member), oradb::ORADYN_DEFAULT_OPTIONS);
            EXPECT_EQ(rs->columnNames(), order(stat));
        }
}

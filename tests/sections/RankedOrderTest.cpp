// The order of a ranked or sorted list as the user reads it: for every section
// whose statement orders its rows (or keeps the first N of an order), the grid
// of each interval of the catalogue-wide check repository lists its rows in
// that order, judged from the figures the rows show. The rows come from the
// section's fixture hook (SectionFixtures.h), which gives every interval two
// or more rows whose order keys differ; a section whose rows tie on the first
// key, or show fewer than two rows in an interval, fails here, so that an
// order written the wrong way round cannot pass unseen. A list cut to the
// first N of its order is also drawn from more than N candidates, its rows
// named by hand: a cut made in the other direction shows other rows even
// where the rows it keeps are then ordered right.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "GridCells.h"
#include "SectionFixtures.h"
#include "SectionTestSupport.h"
#include "platform/ui/FlexGrid.h"
#include "sections/SectionCatalogue.h"

using namespace sectiontest;

namespace {

enum class Dir { Asc, Desc };

// One key of the order: the sum of the figures under these headers (one
// header for most), the text under one header, or whether the text names an
// idle wait event (idle events after the others).
struct Key {
    std::vector<std::string> headers;
    Dir dir;
    bool text = false;
    // Where the order ranks the text by a rule: the rank of a text.
    int (*rank)(const std::string&) = nullptr;
    // A later key the fixture gives tied rows before it, so that its
    // direction shows too.
    bool mustDecide = false;
};

Key deciding(Key k)
{
    k.mustDecide = true;
    return k;
}

// The idle events of the fixtures, as Oracle classes them.
bool isIdleEvent(const std::string& name)
{
    for (const char* idle : {"SQL*Net message from client", "rdbms ipc message", "pmon timer", "smon timer",
                             "jobq slave wait", "Streams AQ: qmn slave idle wait", "PX Idle Wait",
                             "virtual circuit status", "dispatcher timer", "class slave wait"})
        if (name == idle)
            return true;
    return false;
}

Key asc(std::string h) { return {{std::move(h)}, Dir::Asc}; }
Key desc(std::string h) { return {{std::move(h)}, Dir::Desc}; }
Key ascText(std::string h) { return {{std::move(h)}, Dir::Asc, true}; }
Key descText(std::string h) { return {{std::move(h)}, Dir::Desc, true}; }
Key idleLast(std::string h)
{
    return {{std::move(h)}, Dir::Asc, false, [](const std::string& e) { return int(isIdleEvent(e)); }};
}

// The kind of an OS statistic, by the words of its name (the times first,
// then the loads, the CPU waits, the paging, the memory, the CPU counts and,
// on 11, the network figures); kinds whose words a name holds add up.
int osKindOf(const std::string& name, bool v11)
{
    auto has = [&](const char* w) { return name.find(w) != std::string::npos; };
    int k = has("TIME") * 1 + has("LOAD") * 2 + has("CPU_WAIT") * 3 + has("VM_") * 4 + has("PHYSICAL_MEMORY") * 5 +
            has("NUM_CPU") * 6;
    if (v11)
        k += has("TCP") * 7 + has("GLOBAL") * 7;
    return k;
}
Key osKind(bool v11)
{
    Key k{{"STATISTIC"}, Dir::Asc};
    k.rank = v11 ? +[](const std::string& n) { return osKindOf(n, true); }
                 : +[](const std::string& n) { return osKindOf(n, false); };
    return k;
}
Key descSum(std::vector<std::string> hs) { return {std::move(hs), Dir::Desc}; }

struct Order {
    std::string section;
    std::vector<std::string> versions;
    std::vector<Key> keys;
};

const std::vector<std::string> kAll = {"9", "10", "11"};
const std::vector<std::string> k10 = {"10", "11"};
const std::vector<std::string> k11 = {"11"};

// The orders, read from each section's description.
const std::vector<Order> kOrders = {
    {"Top 5 Timed Events", kAll, {desc("TIME (S)"), desc("WAITS")}},
    {"Wait Events", kAll, {idleLast("EVENT"), deciding(desc("TOTAL WAIT TIME(S)")), desc("WAITS")}},
    {"Background Wait Events", kAll, {idleLast("EVENT"), deciding(desc("TOTAL WAIT TIME(S)")), desc("WAITS")}},
    {"Foreground Wait Events", k11, {idleLast("EVENT"), deciding(desc("TOTAL WAIT TIME(S)")), desc("WAITS")}},
    {"Wait Event Histogram", k10, {idleLast("EVENT"), deciding(ascText("EVENT"))}},
    {"Buffer wait Statistics", kAll, {desc("TOTAL WAIT TIME(S)"), desc("WAITS")}},
    {"SQL ordered by CPU TOTAL", k10, {desc("CPU_TIME(S)")}},
    {"SQL ordered by CPU EXEC", k10, {desc("CPU_TIME_PEXEC(S)")}},
    {"SQL ordered by Elapsed TOTAL", k10, {desc("ELAPSED_TIME(S)")}},
    {"SQL ordered by Elapsed EXEC", k10, {desc("ELAPSED_TIME_PEXEC(S)")}},
    {"SQL ordered by Gets TOTAL", kAll, {desc("BUFFER_GETS")}},
    {"SQL ordered by Gets EXEC", kAll, {desc("BUFFER_GETS_PEXEC")}},
    {"SQL ordered by Reads TOTAL", kAll, {desc("DISK_READS")}},
    {"SQL ordered by Reads EXEC", kAll, {desc("DISK_READS_PEXEC")}},
    {"SQL ordered by I/O Wait TOTAL", k10, {desc("IO_WAIT_TIME(S)")}},
    {"SQL ordered by I/O Wait EXEC", k10, {desc("IO_WAIT_TIME_PEXEC(S)")}},
    {"SQL ordered by Cluster TOTAL", k10, {desc("CLUSTER_WAIT_TIME(S)")}},
    {"SQL ordered by Cluster EXEC", k10, {desc("CLUSTER_WAIT_TIME_PEXEC(S)")}},
    {"SQL ordered by Executions", kAll, {desc("EXECUTIONS")}},
    {"SQL ordered by Parse Calls", kAll, {desc("PARSE_CALLS")}},
    {"SQL ordered by Sharable Memory", {"9", "10"}, {desc("SHARABLE_MEM")}},
    {"SQL ordered by Sharable Memory", k11, {desc("MAX_SHARABLE_MEM")}},
    {"SQL ordered by Version Count", {"9", "10"}, {desc("VERSION_COUNT")}},
    {"SQL ordered by Version Count", k11, {desc("MAX_VERSION_COUNT")}},
    {"Instance Activity Stats[1]", kAll, {ascText("STATISTIC")}},
    {"Instance Activity Stats[2]", k10, {ascText("STATISTIC")}},
    {"OS Statistics", {"10"}, {osKind(false), deciding(ascText("STATISTIC"))}},
    {"OS Statistics", k11, {osKind(true), deciding(ascText("STATISTIC"))}},
    {"OS Statistics - detail", k11, {asc("SNAP ID")}},
    {"IO Stat by Function - summary", k11, {descSum({"[READ]DATA VOLUME", "[WRITE]DATA VOLUME"})}},
    {"IO Stat by Function - detail", k11,
     {descSum({"[READ]SMALL DATA READ", "[READ]LARGE DATA READ", "[WRITE]SMALL DATA WRITN",
               "[WRITE]LARGE DATA WRITN"})}},
    {"Tablespace IO Stats", kAll, {descSum({"READS", "WRITES"})}},
    {"File IO Stats", kAll, {ascText("TABLESPACE"), deciding(ascText("FILENAME"))}},
    {"Memory Target Advice", k11, {asc("MEMORY SIZE(M)")}},
    {"Instance Recovery Stats", kAll, {ascText("SNAP")}},
    {"PGA Aggr Target Stats[2]", kAll, {ascText("SNAP")}},
    {"Buffer Pool Advisory", k10, {asc("SIZE FOR EST(MB)")}},
    {"Buffer Pool Advisory", {"9"}, {asc("SIZE FOR ESTIMATE(M)")}},
    {"Process Memory Summary Stats", k10, {ascText("SNAP")}},
    {"Top Process Memory (by component)", k10, {ascText("SNAP")}},
    {"Memory Dynamic Components", k11, {ascText("CACHE")}},
    {"Memory Resize Operations", k11, {ascText("OPERATION TIME")}},
    {"PGA Memory Advisory", kAll, {asc("PGA TARGET EST(MB)")}},
    {"PGA Aggr Target Histogram", kAll, {asc("LOW OPTIMAL")}},
    {"Enqueue Activity", kAll, {desc("WAIT TIME(S)"), deciding(desc("WAITS"))}},
    {"Rollback Segment Stats", kAll, {asc("RBS NO")}},
    {"Rollback Segment Storage", kAll, {asc("RBS NO")}},
    {"Undo Segment Stats", kAll, {descText("END TIME")}},
    {"Latch Activity", kAll, {ascText("LATCH")}},
    {"Latch Sleep Breakdown", kAll, {desc("MISSES")}},
    {"Latch Miss Sources", kAll, {ascText("LATCH NAME"), deciding(desc("SLEEPS"))}},
    {"Mutex Sleep", k10, {desc("WAIT TIME(S)")}},
    {"Segments by Logical Reads", kAll, {desc("LOGICAL READS")}},
    {"Segments by Physical Reads", kAll, {desc("PHYSICAL READS")}},
    {"Segments by Row Lock Waits", kAll, {desc("ROW LOCK WAITS")}},
    {"Segments by ITL Waits", kAll, {desc("ITL WAITS")}},
    {"Segments by Buffer Busy Waits", kAll, {desc("BUFFER BUSY_WAITS")}},
    {"Segments by GC Buffer Busy Waits", k10, {desc("GC BUFFER BUSY")}},
    {"Segments by CR Blocks Received", k10, {desc("GC CR BLOCKS RECEIVED")}},
    {"Segments By CU Blocks Received", k10, {desc("GC CURRENT BLOCKS RECEIVED")}},
    {"Dictionary Cache Stats[1]", kAll, {ascText("CACHE")}},
    {"Dictionary Cache Stats[2]", k10, {ascText("CACHE")}},
    {"Global Enqueue Stats", k10, {ascText("STATISTIC")}},
    {"Global Cache Transfer Stats", k10, {descSum({"CR BLOCKS RECEIVED", "CU BLOCKS RECEIVED"})}},
    {"Interconnect Ping Stats", k11, {asc("TARGET INSTANCE")}},
    {"Shared Pool Advisory", kAll, {asc("SHARED POOL SIZE(MB)")}},
    {"Java Pool Advisory", k10, {asc("JAVA POOL SIZE(MB)")}},
    {"SGA Target Advisory", k10, {asc("SGA TARGET SIZE(MB)")}},
    {"Cache Size Changes", k10, {desc("END SIZE(MB)")}},
    {"SGA Memory Summary", kAll, {ascText("SGA REGIONS")}},
    {"SGA breakdown difference", kAll, {ascText("POOL"), deciding(ascText("NAME"))}},
    {"Resource Limit Stats", kAll, {ascText("RESOURCE NAME")}},
    {"init.ora Parameters", kAll, {ascText("PARAMETER NAME")}},
};

// A figure as the grid shows it ("1234", ".5", "-3", "  16M", "2K"), or
// nothing. An empty cell (a figure not recorded) counts as 0.
std::optional<double> number(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0.0;
    const char* begin = text.c_str() + first;
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end == begin)
        return std::nullopt;
    const std::string unit(end);
    if (unit == "K")
        v *= 1024;
    else if (unit == "M")
        v *= 1024.0 * 1024;
    else if (unit == "G")
        v *= 1024.0 * 1024 * 1024;
    else if (!unit.empty())
        return std::nullopt;
    return v;
}

// -1, 0, 1: how row a stands to row b on the key, in the key's direction
// (-1: a comes first). Fails the test on a figure that is not a number.
int compare(const std::vector<std::string>& a, const std::vector<std::string>& b, const Key& key,
            const std::vector<std::size_t>& columns)
{
    int c = 0;
    if (key.rank) {
        const int x = key.rank(a[columns[0]]);
        const int y = key.rank(b[columns[0]]);
        c = x < y ? -1 : (y < x ? 1 : 0);
    } else if (key.text) {
        // An empty cell is a NULL, which Oracle puts after every value.
        const std::string& x = a[columns[0]];
        const std::string& y = b[columns[0]];
        if (x.empty() != y.empty())
            c = x.empty() ? 1 : -1;
        else
            c = x < y ? -1 : (y < x ? 1 : 0);
    } else {
        double x = 0, y = 0;
        for (std::size_t col : columns) {
            const std::optional<double> u = number(a[col]);
            const std::optional<double> v = number(b[col]);
            EXPECT_TRUE(u && v) << "not a figure: \"" << a[col] << "\" or \"" << b[col] << "\"";
            x += u.value_or(0);
            y += v.value_or(0);
        }
        c = x < y ? -1 : (y < x ? 1 : 0);
    }
    return key.dir == Dir::Asc ? c : -c;
}

} // namespace

namespace {

// The grid of each interval of the section's check repository on `version`
// lists its rows in the order, two or more in each; the first key decides
// at least one pair of neighbouring rows, and so does each later key marked
// deciding (after a tie on the keys before it).
void checkOrder(const Order& order, const std::string& version)
{
    const catalogue::SectionRow* row = catalogue::find(catalogue::sections(), order.section);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(section::isOffered(row->entry->availability, version, "YES"));
    CheckRepository repo(order.section, version);
    ASSERT_EQ(repo.pairs->rownum(), 2);
    Messages messages;
    // Per key, the neighbouring pairs it decided.
    std::vector<int> decidedAt(order.keys.size());
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE("interval " + std::to_string(p));
        ui::FlexGrid grid;
        ASSERT_TRUE(row->entry->grid({repo.db, repo.pairs.get(), &grid, p, version}));
        const GridCells cells = cellsOf(grid);
        ASSERT_GE(cells.size(), 3u) << "two or more rows, so that their order shows";
        std::vector<std::vector<std::size_t>> columns;
        for (const Key& key : order.keys) {
            columns.emplace_back();
            for (const std::string& h : key.headers) {
                std::size_t c = 1;
                while (c < cells[0].size() && cells[0][c] != h)
                    ++c;
                ASSERT_LT(c, cells[0].size()) << "no column \"" << h << "\"";
                columns.back().push_back(c);
            }
        }
        for (std::size_t r = 2; r < cells.size(); ++r) {
            int c = 0;
            std::size_t k = 0;
            for (; k < order.keys.size() && c == 0; ++k)
                c = compare(cells[r - 1], cells[r], order.keys[k], columns[k]);
            EXPECT_LE(c, 0) << "rows " << r - 1 << " and " << r << " (\"" << cells[r - 1][1] << "\", \""
                            << cells[r][1] << "\") are the wrong way round";
            if (c < 0)
                ++decidedAt[k - 1];
        }
    }
    EXPECT_GT(decidedAt[0], 0) << "no two neighbouring rows differ in the first key: its direction cannot show";
    for (std::size_t k = 1; k < order.keys.size(); ++k) {
        if (order.keys[k].mustDecide) {
            EXPECT_GT(decidedAt[k], 0) << "no two neighbouring rows tie before key " << k + 1
                                       << " and differ in it: its direction cannot show";
        }
    }
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
}

} // namespace

TEST(RankedOrder, EverySortedListShowsItsRowsInItsOrder)
{
    for (const Order& order : kOrders)
        for (const std::string& version : order.versions) {
            SCOPED_TRACE(order.section + " on version " + version);
            checkOrder(order, version);
        }
}

// ---- the first N of an order ------------------------------------------------

namespace {

// Four events that wait longer than everything else of the check fixture:
// event "wait j" waits j * 10 s in each interval (j = 1 .. 4).
void fourLongEvents(fixture::FixtureRepository& fx, const std::string&)
{
    for (int s = 0; s < 3; ++s)
        for (long long j = 1; j <= 4; ++j)
            fx.insert("STATS$SYSTEM_EVENT",
                      {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                       {"EVENT", "wait " + std::to_string(j)}, {"TOTAL_WAITS", 10 * j * s}, {"TOTAL_TIMEOUTS", 0LL},
                       {"TIME_WAITED_MICRO", 10000000 * j * s}, {"TOTAL_WAITS_FG", 10 * j * s},
                       {"TOTAL_TIMEOUTS_FG", 0LL}, {"TIME_WAITED_MICRO_FG", 10000000 * j * s},
                       {"EVENT_ID", 100 + j}});
}

// Twelve segments, T01 .. T12, at snapshot level 7: every counter of segment
// k (1 .. 12) is 10 * k * s * s at snapshot s (0, 1, 2), so it grows by
// 10 * k in the first interval and 30 * k in the second.
void twelveSegments(fixture::FixtureRepository& fx, const std::string&)
{
    sqlite3_exec(fx.handle(), "UPDATE STATS$SNAPSHOT SET SNAP_LEVEL = 7", nullptr, nullptr, nullptr);
    for (long long k = 1; k <= 12; ++k) {
        const std::string name = (k < 10 ? "T0" : "T") + std::to_string(k);
        fx.insert("STATS$SEG_STAT_OBJ", {{"DATAOBJ#", 900 + k}, {"OBJ#", 900 + k}, {"TS#", 5LL}, {"DBID", 1LL},
                                         {"OWNER", "APP"}, {"OBJECT_NAME", name}, {"SUBOBJECT_NAME", fixture::Value()},
                                         {"OBJECT_TYPE", "TABLE"}, {"TABLESPACE_NAME", "DATA"}});
        for (int s = 0; s < 3; ++s) {
            const long long v = 10 * k * s * s;
            fx.insert("STATS$SEG_STAT",
                      {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"TS#", 5LL},
                       {"OBJ#", 900 + k}, {"DATAOBJ#", 900 + k}, {"LOGICAL_READS", v}, {"DB_BLOCK_CHANGES", v},
                       {"PHYSICAL_READS", v}, {"PHYSICAL_WRITES", v}, {"DIRECT_PHYSICAL_READS", v},
                       {"DIRECT_PHYSICAL_WRITES", v}, {"BUFFER_BUSY_WAITS", v}, {"ROW_LOCK_WAITS", v},
                       {"ITL_WAITS", v}, {"GC_BUFFER_BUSY", v}, {"GC_CR_BLOCKS_RECEIVED", v},
                       {"GC_CURRENT_BLOCKS_RECEIVED", v}, {"GLOBAL_CACHE_CR_BLOCKS_SERVED", v},
                       {"GLOBAL_CACHE_CU_BLOCKS_SERVED", v}});
        }
    }
}

// Forty components of the shared pool, c01 .. c40, component k holding k MB
// at every snapshot.
void fortyComponents(fixture::FixtureRepository& fx, const std::string&)
{
    for (long long k = 1; k <= 40; ++k)
        for (int s = 0; s < 3; ++s)
            fx.insert("STATS$SGASTAT", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                        {"POOL", "shared pool"}, {"NAME", (k < 10 ? "c0" : "c") + std::to_string(k)},
                                        {"BYTES", k * 1024 * 1024}});
}

// Thirty-six undo periods, i = 0 .. 35, all within the second interval
// (10:10 to 10:20): period i begins at 10:10:00 plus 10 i seconds and ends
// at 10:11 plus i minutes. None falls in the first interval.
std::string clock(int minutes, int seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "2026-07-01 %02d:%02d:%02d", 10 + minutes / 60, minutes % 60, seconds);
    return text;
}

void thirtySixUndoPeriods(fixture::FixtureRepository& fx, const std::string&)
{
    for (int i = 0; i < 36; ++i)
        fx.insert("STATS$UNDOSTAT",
                  {{"SNAP_ID", kCheckSnaps[2]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                   {"BEGIN_TIME", clock(10 + i / 6, (i % 6) * 10)}, {"END_TIME", clock(11 + i, 0)},
                   {"UNDOTSN", 1LL}, {"UNDOBLKS", 100LL + i}, {"TXNCOUNT", 10LL + i}, {"MAXQUERYLEN", 30LL},
                   {"MAXCONCURRENCY", 2LL}, {"TUNED_UNDORETENTION", 900LL}, {"SSOLDERRCNT", 0LL},
                   {"NOSPACEERRCNT", 0LL}, {"UNXPSTEALCNT", 0LL}, {"UNXPBLKRELCNT", 0LL}, {"UNXPBLKREUCNT", 0LL},
                   {"EXPSTEALCNT", 0LL}, {"EXPBLKRELCNT", 0LL}, {"EXPBLKREUCNT", 0LL}});
}

// The texts of one column of a grid's data rows.
std::vector<std::string> column(const GridCells& cells, const std::string& header)
{
    std::size_t c = 1;
    while (c < cells[0].size() && cells[0][c] != header)
        ++c;
    std::vector<std::string> out;
    if (c == cells[0].size())
        return out;
    for (std::size_t r = 1; r < cells.size(); ++r)
        out.push_back(cells[r][c]);
    return out;
}

} // namespace

// A list that keeps the first N of its order keeps the N largest: with more
// candidates than N, a cut made in the other direction (or at another N)
// shows other rows, whatever order it then shows them in.
TEST(RankedOrder, AListCutToItsFirstRowsKeepsTheLargest)
{
    struct Case {
        std::string section;
        FixtureHook extra;
        std::string keyColumn;
        std::vector<std::string> expected;       // in order, the second interval
        std::optional<std::vector<std::string>> first = {}; // the first, where it differs
    };
    // Top 5: the four long events, then CPU time ("CPU used by this session"
    // of the check fixture grows by 222 and 444 centiseconds, more than the
    // 0.72 s and 1.44 s of its longest event). The segment rankings: the ten
    // that grew most, T12 down to T03.
    const std::vector<std::string> topTen = {"T12", "T11", "T10", "T09", "T08", "T07", "T06", "T05", "T04", "T03"};
    // SGA breakdown difference: the 35 largest components (c06 .. c40), by
    // name. Undo Segment Stats, whose grid keeps fewer than 35 periods: the
    // 34 that began last (i = 35 down to 2), ending at 10:46 down to 10:13.
    std::vector<std::string> largest35;
    for (int k = 6; k <= 40; ++k)
        largest35.push_back((k < 10 ? "c0" : "c") + std::to_string(k));
    std::vector<std::string> latest34;
    for (int i = 35; i >= 2; --i)
        latest34.push_back(clock(11 + i, 0).substr(0, 16));
    const std::vector<Case> cases = {
        {"Top 5 Timed Events", fourLongEvents, "EVENT", {"wait 4", "wait 3", "wait 2", "wait 1", "CPU time"}},
        {"Segments by Logical Reads", twelveSegments, "OBJECT NAME", topTen},
        {"Segments by Physical Reads", twelveSegments, "OBJECT NAME", topTen},
        {"Segments by Row Lock Waits", twelveSegments, "OBJECT NAME", topTen},
        {"Segments by ITL Waits", twelveSegments, "OBJECT NAME", topTen},
        {"Segments by Buffer Busy Waits", twelveSegments, "OBJECT NAME", topTen},
        {"Segments by GC Buffer Busy Waits", twelveSegments, "OBJECT NAME", topTen},
        {"Segments by CR Blocks Received", twelveSegments, "OBJECT NAME", topTen},
        {"Segments By CU Blocks Received", twelveSegments, "OBJECT NAME", topTen},
        {"SGA breakdown difference", fortyComponents, "NAME", largest35},
        {"Undo Segment Stats", thirtySixUndoPeriods, "END TIME", latest34, std::vector<std::string>{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        const catalogue::SectionRow* row = catalogue::find(catalogue::sections(), c.section);
        ASSERT_NE(row, nullptr);
        CheckRepository repo(c.section == "Top 5 Timed Events" ? c.section : "none", "11", c.extra);
        Messages messages;
        for (int p = 0; p < 2; ++p) {
            ui::FlexGrid grid;
            ASSERT_TRUE(row->entry->grid({repo.db, repo.pairs.get(), &grid, p, "11"}));
            EXPECT_EQ(column(cellsOf(grid), c.keyColumn), p == 0 && c.first ? *c.first : c.expected)
                << "interval " << p;
        }
        EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
    }
}

// Query forms of the section texts on a small repository: joins, ROWNUM,
// ordering, analytic functions, PIVOT, WITH, set operators, subqueries.
#include "XlateHarness.h"

#include "platform/oradb/OraError.h"
#include "tests/support/FixtureRepository.h"

using namespace xlatetest;
using fixture::FixtureRepository;

namespace {

// Binds of the usual interval: B1 is the DBID 7 and B2 the instance 1 that the helpers below
// write, B3 the begin snapshot 1 and B4 the end snapshot 2. run() passes them whenever a test
// gives no binds of its own.
const std::map<std::string, BindValue> kInterval = {{"B1", 7.0}, {"B2", 1.0}, {"B3", 1.0}, {"B4", 2.0}};

// Each test starts on an empty repository of its own and fills it through the helpers. They write
// DBID 7, statistic number 0 and instance 1 (sysstat's instance can be chosen), so the rows match
// kInterval without further binds.
class QueryForms : public ::testing::Test {
protected:
    FixtureRepository repo;
    // Declared after repo: members are built in declaration order, so the repository exists before
    // its handle is taken here; swapping the two lines would pass the handle of an unbuilt member.
    Db db{repo.handle()};

    // The value is a fixture::Value so that a test can store a NULL as std::monostate, as the
    // ORDER BY and value-list tests do.
    void sysstat(long long snap, const std::string& name, const fixture::Value& value, int instance = 1)
    {
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", static_cast<long long>(instance)},
                                      {"STATISTIC#", 0LL}, {"NAME", name}, {"VALUE", value}});
    }
    void event(long long snap, const std::string& name, long long waits, long long micro)
    {
        repo.insert("STATS$SYSTEM_EVENT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL}, {"EVENT", name},
                                           {"TOTAL_WAITS", waits}, {"TIME_WAITED_MICRO", micro}});
    }
    // VALUE takes whatever the test gives; the varchar tests pass numbers as text such as "8192",
    // and one test passes std::monostate for a NULL.
    void parameter(long long snap, const std::string& name, const fixture::Value& value)
    {
        repo.insert("STATS$PARAMETER", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL}, {"NAME", name},
                                        {"VALUE", value}});
    }
    // pool may be std::monostate for a row without a pool; the ROWNUM-inside-OR and FULL OUTER
    // JOIN tests rely on such a row.
    void sga(long long snap, const fixture::Value& pool, const std::string& name, long long bytes)
    {
        repo.insert("STATS$SGASTAT", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL}, {"POOL", pool},
                                      {"NAME", name}, {"BYTES", bytes}});
    }

    // On any exception it records a non-fatal failure with the message, the SQL the Db last ran
    // and the parse tree, then returns "error". The caller's EXPECT_EQ fails as well, and the
    // remaining cases still run.
    std::string run(const std::string& sql, const std::map<std::string, BindValue>& binds = kInterval)
    {
        try {
            return joined(db.query(sql, binds));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << db.lastSql() << "\n" << treeOf(sql);
            return "error";
        }
    }
};

TEST_F(QueryForms, OuterJoinMarksAgainstBindsKeepRowsWithoutABeginValue)
{
    // 'enqueue waits' exists only at the end snapshot: it counts from 0.
    event(1, "db file sequential read", 10, 1000);
    event(2, "db file sequential read", 15, 3000);
    event(2, "enqueue waits", 4, 400);
    event(3, "latch free", 1, 1); // another snapshot: must not match b
    // Trace: sequential read gives 15 - 10 = 5. Enqueue waits has no begin row, so nvl gives 4 - 0
    // = 4. Latch free sits at snapshot 3, outside e's snapshot 2. Both remaining rows pass
    // e.total_waits > nvl(b.total_waits, 0), and waits desc puts 5 first.
    const std::string sql =
        "select e.event, e.total_waits - nvl(b.total_waits,0) AS waits from stats$system_event b, stats$system_event e"
        " where b.snap_id(+) = :B3 and e.snap_id = :B4 and b.dbid(+) = :B1 and e.dbid = :B1"
        " and b.instance_number(+) = :B2 and e.instance_number = :B2 and b.event(+) = e.event"
        " and e.total_waits > nvl(b.total_waits,0) order by waits desc, e.event";
    EXPECT_EQ(run(sql), "db file sequential read|5\nenqueue waits|4\n");
}

TEST_F(QueryForms, UnmarkedConditionOnTheOptionalTableStaysAFilter)
{
    // b.total_waits IS NULL without a mark filters after the join: only the
    // event that has no begin row remains (with a mark it would keep both).
    event(1, "a", 1, 1);
    event(2, "a", 2, 2);
    event(2, "b", 3, 3);
    EXPECT_EQ(run("select e.event from stats$system_event b, stats$system_event e where b.snap_id(+) = :B3"
                  " and e.snap_id = :B4 and b.event(+) = e.event and b.total_waits is null"),
              "b\n");
    // With the mark the IS NULL test joins the outer-join condition. a's begin row has total_waits
    // 1, so it matches nothing, its columns come back NULL and 'a' is kept beside 'b'.
    EXPECT_EQ(run("select e.event from stats$system_event b, stats$system_event e where b.snap_id(+) = :B3"
                  " and e.snap_id = :B4 and b.event(+) = e.event and b.total_waits(+) is null order by 1"),
              "a\nb\n");
}

TEST_F(QueryForms, OuterJoinOnSeveralOptionalInlineViewsAtTwoLevels)
{
    sysstat(2, "user commits", 10LL);
    sysstat(2, "user rollbacks", 1LL);
    sysstat(1, "user commits", 4LL);
    // x holds user commits 10 - 4 = 6 and user rollbacks 1 - 0 = 1. r has only the rollbacks row
    // at snapshot 2 (value 1), so commits reads nvl(NULL, -1) = -1.
    const std::string sql =
        "select x.name, x.delta, nvl(r.value, -1) AS rb from ("
        "  select e.name, e.value - nvl(b.value, 0) AS delta from stats$sysstat b, stats$sysstat e"
        "  where b.snap_id(+) = :B3 and e.snap_id = :B4 and b.name(+) = e.name and b.dbid(+) = :B1 and e.dbid = :B1"
        ") x, (select name, value from stats$sysstat where snap_id = :B4 and name = 'user rollbacks') r"
        " where r.name(+) = x.name order by x.name";
    EXPECT_EQ(run(sql), "user commits|6|-1\nuser rollbacks|1|1\n");
}

TEST_F(QueryForms, RownumLimitsAnOrderedInlineView)
{
    // Snapshot 2 holds s1 to s5 with values 10 to 50, so the view's descending order is s5, s4,
    // s3, s2, s1.
    for (long long k = 1; k <= 5; ++k)
        sysstat(2, std::string(1, 's').append(std::to_string(k)), k * 10);
    // The view orders by its own alias, as the texts do.
    const std::string base = "select name from (select name, value * 1 AS V from stats$sysstat where snap_id = :B4 order by V desc)";
    // n is the TOP_NUM bind; the "= 1" case writes its limit in the text and passes std::monostate
    // for a TOP_NUM its text never names.
    struct Case {
        const char* name;
        std::string where;
        BindValue n;
        const char* rows;
    } cases[] = {
        {"<= N keeps N rows in the view's order", " where rownum <= :TOP_NUM", 2.0, "s5\ns4\n"},
        {"< N keeps N - 1", " where rownum < :TOP_NUM", 3.0, "s5\ns4\n"},
        {"<= 0 keeps nothing", " where rownum <= :TOP_NUM", 0.0, ""},
        {"< 1 keeps nothing", " where rownum < :TOP_NUM", 1.0, ""},
        {"= 1 keeps the first", " where rownum = 1", std::monostate{}, "s5\n"},
        {"other filters come first", " where name <> 's5' and rownum <= :TOP_NUM", 1.0, "s4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only B4 and TOP_NUM are bound, replacing kInterval; the base query names no other bind.
        EXPECT_EQ(run(base + c.where, {{"B4", 2.0}, {"TOP_NUM", c.n}}), c.rows);
    }
}

TEST_F(QueryForms, RownumInABlockThatSortsCutsBeforeTheSort)
{
    // Oracle numbers the rows as the view delivers them (largest first) and
    // sorts only the two it kept.
    for (long long k = 1; k <= 4; ++k)
        sysstat(2, std::string(1, 's').append(std::to_string(k)), k * 10);
    // The view delivers s4 (40) and s3 (30) first. ROWNUM keeps those two, doubled to 80 and 60,
    // and only then does the outer ORDER BY put s3 before s4.
    EXPECT_EQ(run("select name, value * 2 from (select name, value from stats$sysstat where snap_id = :B4"
                  " order by value desc) where rownum <= 2 order by name",
                  {{"B4", 2.0}}),
              "s3|60\ns4|80\n");
    // The unaliased expression is named by its text with the spaces dropped, "VALUE*2".
    EXPECT_EQ(db.columns(), (std::vector<std::string>{"NAME", "VALUE*2"}));
}

TEST_F(QueryForms, RownumInTheSelectListNumbersRowsThatPassedInViewOrder)
{
    for (long long k = 1; k <= 4; ++k)
        sysstat(2, std::string(1, 's').append(std::to_string(k)), k * 10);
    // The view runs s4, s3, s2, s1. s3 fails the WHERE and takes no number, so s4 is 1, s2 is 2
    // and s1 is 3 before ORDER BY name reorders them.
    EXPECT_EQ(run("select rownum AS NO, name from (select name, value from stats$sysstat where snap_id = :B4"
                  " order by value desc) where name <> 's3' order by name",
                  {{"B4", 2.0}}),
              "3|s1\n2|s2\n1|s4\n");
}

TEST_F(QueryForms, RownumInsideOrCountsOnlyRowsThatPassed)
{
    // Ascending by size: 'free memory' and the row without a pool pass
    // whatever their place; of the rest only the first two of the order do.
    sga(2, "shared pool", "a", 10);
    sga(2, "shared pool", "b", 20);
    sga(2, "shared pool", "free memory", 30);
    sga(2, "shared pool", "c", 40);
    sga(2, std::monostate{}, "buffer_cache", 50);
    sga(2, "large pool", "d", 60);
    const std::string sql = "select nvl(pool, ' ') AS POOL, name from ("
                            "  select * from (select pool, name, bytes from stats$sgastat where snap_id = :B4"
                            "  order by bytes)"
                            "  where pool is null or name = 'free memory' or rownum <= 2 order by POOL, NAME)";
    EXPECT_EQ(run(sql, {{"B4", 2.0}}), "shared pool|a\nshared pool|b\nshared pool|free memory\n|buffer_cache\n");
}

TEST_F(QueryForms, RownumInsideOrCountsOnlyRowsThatPassedTheWholeWhere)
{
    // Descending by size: a (60), b (50), c (40), free memory (30), d (20), e (10, no pool).
    sga(2, "shared pool", "a", 60);
    sga(2, "shared pool", "b", 50);
    sga(2, "large pool", "c", 40);
    sga(2, "shared pool", "free memory", 30);
    sga(2, "shared pool", "d", 20);
    sga(2, std::monostate{}, "e", 10);
    struct Case {
        const char* where;
        const char* oracle; // Oracle's rows, by name
        const char* why;
    } cases[] = {
        {"v.pool is null or rownum <= 2", "a\nb\ne\n",
         "the first two rows pass on the counter, e on its own condition"},
        {"v.pool <> 'large pool' and (v.name = 'free memory' or rownum <= 2)", "a\nb\nfree memory\n",
         "c fails the other condition and is not counted; d is the fourth counted row; e's pool is null"},
        {"(rownum <= 3 or v.name = 'e') and v.name <> 'a'", "b\nc\ne\nfree memory\n",
         "a is not counted, so b, c and free memory are rows 1 to 3"},
        {"v.bytes < 45 and (rownum < 2 or v.name = 'd')", "c\nd\n",
         "the counter starts at the first row under 45 (c), not at a"},
    };
    // The outer ORDER BY name leaves only the set of rows each WHERE keeps to be compared; c.why
    // is the trace shown on failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(run(std::string("select name from (select * from (select pool, name, bytes from stats$sgastat"
                                  " where snap_id = :B4 order by bytes desc) v where ") +
                          c.where + ") order by name",
                      {{"B4", 2.0}}),
                  c.oracle)
            << c.where;
    }
}

TEST_F(QueryForms, OrderByAliasPositionExpressionAndOracleNullOrder)
{
    sysstat(2, "a", 3LL);
    sysstat(2, "b", std::monostate{});
    sysstat(2, "c", 1LL);
    // Ascending order puts the NULL last and descending order puts it first. nvl(v, 2) * -1 gives
    // a -3, b -2 and c -1, hence a, b, c.
    EXPECT_EQ(run("select name, value v from stats$sysstat where snap_id = 2 order by v"), "c|1\na|3\nb|<null>\n");
    EXPECT_EQ(run("select name, value v from stats$sysstat where snap_id = 2 order by 2 desc"), "b|<null>\na|3\nc|1\n");
    EXPECT_EQ(run("select name, value v from stats$sysstat where snap_id = 2 order by nvl(v, 2) * -1"), "a|3\nb|<null>\nc|1\n");
}

// In ORDER BY a bare name is the select-list alias before any column of the
// FROM sources, inside an expression too; a qualified name is the column.
TEST_F(QueryForms, OrderByNameIsTheSelectAliasBeforeAColumnOfTheJoinedSources)
{
    // Two snapshots of three statistics; VALUE is a column of both b and e.
    const std::pair<const char*, long long> begin[] = {{"a", 10}, {"b", 1}, {"c", 5}};
    const std::pair<const char*, long long> end[] = {{"a", 12}, {"b", 30}, {"c", 6}};
    for (const auto& [n, v] : begin)
        sysstat(1, n, v);
    // Begin rows go to snapshot 1 and end rows to 2; the join on name pairs each statistic's two
    // rows.
    for (const auto& [n, v] : end)
        sysstat(2, n, v);
    const std::string from = " from stats$sysstat b, stats$sysstat e where b.snap_id = 1 and e.snap_id = 2"
                             " and e.name = b.name";
    struct Case {
        const char* sql;
        const char* oracle;
        const char* why;
    };
    // The four select lists are the same. The cases differ only in orders[k], and their expected
    // names follow from value = 2, 29 and 1 for a, b and c.
    const Case cases[] = {
        // value = e.value - b.value: a 2, b 29, c 1; the columns alone would be ambiguous.
        {"select e.name, e.value - b.value AS value", "b\na\nc\n", "bare alias"},
        {"select e.name, e.value - b.value AS value", "b\na\nc\n", "alias in an expression"},
        {"select e.name, e.value - b.value AS value", "a\nc\nb\n", "qualified name is the column"},
        {"select e.name, e.value - b.value AS value", "b\na\nc\n", "alias twice in an expression"},
    };
    // orders[k] belongs to cases[k], and the loop runs std::size(cases) times, so both arrays must
    // keep the same length and order. b.value is 10, 1 and 5, giving a, c, b; value * value is 4,
    // 841 and 1, giving b, a, c.
    const char* orders[] = {" order by value desc", " order by value + 0 desc, e.name",
                            " order by b.value + 0 desc, e.name", " order by value * value desc"};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        std::string got;
        // db.query is called directly, not through run(): an error here throws and ends the test.
        // Only column 0, the name, is collected.
        for (const Row& r : db.query(std::string(cases[k].sql) + from + orders[k]))
            got += r[0] + "\n";
        EXPECT_EQ(got, cases[k].oracle) << cases[k].why;
    }
}

TEST_F(QueryForms, VarcharNumbersSumAsNumbersAndMaximiseAsText)
{
    parameter(1, "db_block_size", "8192");
    parameter(1, "sga_max", "900");
    parameter(1, "db_16k_cache_size", "10000");
    // Summed as numbers: 8192 + 900 + 10000 = 19092.
    EXPECT_EQ(run("select sum(value) from stats$parameter where snap_id = 1"), "19092\n");
    EXPECT_EQ(run("select max(value) from stats$parameter where snap_id = 1"), "900\n"); // as text '900' > '8192'
    // value > 1000 compares as numbers: 8192 and 10000 pass, 900 does not.
    EXPECT_EQ(run("select name from stats$parameter where snap_id = 1 and value > 1000 order by name"),
              "db_16k_cache_size\ndb_block_size\n");
    // 10000 / 1048576 is about 0.0095, which rounds to 0.01 and is written without its leading
    // zero.
    EXPECT_EQ(run("select round(value / 1024 / 1024, 3) from stats$parameter where name = 'db_16k_cache_size'"),
              ".01\n");
}

TEST_F(QueryForms, DecodeOfTextSumsComparesAsText)
{
    parameter(1, "db_keep_cache_size", "0");
    parameter(1, "buffer_pool_keep", "buffers: 100, lru_latches: 8");
    const std::string sql =
        "select decode(nvl(sum (case when name = 'db_keep_cache_size' then value else '0' end),'0'), '0',"
        " nvl(sum (case when name = 'buffer_pool_keep' then to_char(decode( 0, instrb(value, 'buffers'), value,"
        " decode(0,instrb(value, ', lru'), substrb(value,9,99999),"
        " substrb(substrb(value,1,instrb(value,', lru_latches:')-1),9,99999) )) * :bs) else '0' end),'0'),"
        " sum (case when name = 'db_keep_cache_size' then value else '0' end)) AS KEE_CACHE"
        " from stats$parameter where snap_id = :B3";
    // The keep cache sum matches '0', so DECODE takes the buffer pool branch. ', lru_latches:'
    // starts at byte 13, bytes 1 to 12 are 'buffers: 100', from byte 9 that is ' 100', and times
    // BS 8192 that gives 819200. The bind is written :bs and passed as BS.
    EXPECT_EQ(run(sql, {{"B3", 1.0}, {"BS", 8192.0}}), "819200\n");
}

TEST_F(QueryForms, AnalyticFunctions)
{
    sysstat(1, "x", 10LL);
    sysstat(2, "x", 15LL);
    sysstat(3, "x", 15LL);
    sysstat(4, "x", 30LL);
    // Values 10, 15, 15, 30 give LAG differences 10, 5, 0, 15. RANK is 1, 2, 2, 4 and DENSE_RANK
    // is 1, 2, 2, 3 across the tie. The shares of 70 are rounded. LAST_VALUE's default window ends
    // at the current row's last peer, so it repeats each value.
    EXPECT_EQ(run("select snap_id, value - lag(value, 1, 0) over (order by snap_id) AS d,"
                  " rank() over (order by value) r, dense_rank() over (order by value) dr,"
                  " row_number() over (order by value desc, snap_id) rn,"
                  " round(ratio_to_report(value) over () * 100, 1) pct,"
                  " sum(value) over (partition by name) total, count(*) over () n,"
                  " last_value(value) over (order by value) lv from stats$sysstat order by snap_id"),
              "1|10|1|1|4|14.3|70|4|10\n2|5|2|2|2|21.4|70|4|15\n3|0|2|2|3|21.4|70|4|15\n4|15|4|3|1|42.9|70|4|30\n");
}

// Oracle cuts a block's rows by ROWNUM before it computes the block's
// analytic functions: in a view under the ROWNUM they see every row of the
// view, over a view cut by ROWNUM only the rows kept. The block that holds
// both is refused (a window over the limited block would see every row).
TEST_F(QueryForms, RownumCutsBeforeTheAnalyticFunctionsItReaches)
{
    for (long long snap = 1; snap <= 5; ++snap)
        sysstat(snap, "x", snap * 10);
    // Snapshots 1 to 5 hold 10 to 50. The windows inside the view see all five rows (count 5, sum
    // 150), and the outer ROWNUM keeps two of them.
    EXPECT_EQ(run("select n, s from (select count(*) over () AS n, sum(value) over () AS s from stats$sysstat"
                  " order by snap_id) where rownum <= 2"),
              "5|150\n5|150\n");
    // Here ROWNUM keeps snapshots 1 and 2 first, so the windows above see only 10 and 20: count 2,
    // sum 30, and 20 ranks first.
    EXPECT_EQ(run("select count(*) over () AS n, sum(value) over () AS s, rank() over (order by value desc) AS r"
                  " from (select value from (select value from stats$sysstat order by snap_id) where rownum <= 2)"
                  " order by r"),
              "2|30|1\n2|30|2\n");
    // translate() itself raises OraError; the statement is never run.
    EXPECT_THROW(oradb::xlate::translate("select count(*) over () AS n from stats$sysstat where rownum <= 2"),
                 oradb::OraError);
}

TEST_F(QueryForms, PivotWithAndLagDefaults)
{
    repo.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", 1LL}, {"STAT_NAME", "BUSY_TIME"}});
    repo.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", 2LL}, {"STAT_NAME", "IDLE_TIME"}});
    for (long long s = 1; s <= 2; ++s) {
        repo.insert("STATS$OSSTAT", {{"SNAP_ID", s}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL}, {"OSSTAT_ID", 1LL}, {"VALUE", 100 * s}});
        repo.insert("STATS$OSSTAT", {{"SNAP_ID", s}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL}, {"OSSTAT_ID", 2LL}, {"VALUE", 1000 * s}});
    }
    const std::string sql =
        "with src as (select s.snap_id, n.stat_name, s.value from stats$osstat s, stats$osstatname n"
        " where s.osstat_id = n.osstat_id and s.dbid = :B1)"
        " select snap_id, busyt, lag(busyt, 1, -1) over (order by snap_id asc) AS prev_busyt, idlet from"
        " (select * from src pivot (sum(value) for stat_name in ('BUSY_TIME' AS busyt, 'IDLE_TIME' AS idlet)))"
        " order by snap_id";
    // BUSY_TIME is 100 and 200 and IDLE_TIME 1000 and 2000. LAG's default -1 fills the first
    // snapshot's prev_busyt.
    EXPECT_EQ(run(sql), "1|100|-1|1000\n2|200|100|2000\n");
    // The columns take the PIVOT aliases, upper-cased.
    EXPECT_EQ(db.columns(), (std::vector<std::string>{"SNAP_ID", "BUSYT", "PREV_BUSYT", "IDLET"}));
}

TEST_F(QueryForms, SetOperatorsFullOuterJoinAndSubqueries)
{
    sga(1, "shared pool", "a", 10);
    sga(1, "shared pool", "b", 20);
    sga(2, "shared pool", "b", 30);
    sga(2, std::monostate{}, "c", 40);
    repo.insert("STATS$IDLE_EVENT", {{"EVENT", "b"}});
    // Snapshot 1 holds a and b, and snapshot 2 holds b and c (no pool). MINUS leaves a, UNION
    // gives three names, and UNION ALL counts all four rows twice, 8.
    EXPECT_EQ(run("select name from stats$sgastat where snap_id = 1 minus select name from stats$sgastat where snap_id = 2"),
              "a\n");
    EXPECT_EQ(run("select name from stats$sgastat where snap_id = 1 union select name from stats$sgastat where snap_id = 2"
                  " order by 1 desc"),
              "c\nb\na\n");
    EXPECT_EQ(run("select count(*) from (select name from stats$sgastat union all select name from stats$sgastat)"), "8\n");
    // b is matched on name and on its shared pool. a has no end row and c no begin row, so each
    // shows NULL on the other side.
    EXPECT_EQ(run("select nvl(e.name, b.name) AS NAME, b.bytes, e.bytes from"
                  " (select * from stats$sgastat where snap_id = :B3) b full outer join"
                  " (select * from stats$sgastat where snap_id = :B4) e"
                  " on b.name = e.name and nvl(b.pool, 'a') = nvl(e.pool, 'a') order by 1",
                  {{"B3", 1.0}, {"B4", 2.0}}),
              "a|10|<null>\nb|20|30\nc|<null>|40\n");
    // b is listed as idle, leaving only c at snapshot 2.
    EXPECT_EQ(run("select name from stats$sgastat where snap_id = 2 and name not in (select event from stats$idle_event)"),
              "c\n");
    // Only a (10) lies between 10 and 15, and its largest size over both snapshots is 10.
    EXPECT_EQ(run("select name, (select max(bytes) from stats$sgastat x where x.name = s.name) AS top from stats$sgastat s"
                  " where snap_id = 1 and bytes between 10 and 15"),
              "a|10\n");
    // b grew from 20 to 30. c has no snapshot 1 row, so its subquery gives NULL and the comparison
    // keeps nothing.
    EXPECT_EQ(run("select name from stats$sgastat s where snap_id = 2 and bytes > (select bytes from stats$sgastat"
                  " where snap_id = 1 and name = s.name)"),
              "b\n");
}

// A short list of values is written out as comparisons (no temporary b-tree
// per run); it must answer exactly as a long list, which stays a list, does.
TEST_F(QueryForms, ShortValueListsAnswerAsLongOnes)
{
    parameter(1, "db_block_size", "8192");
    parameter(1, "sga_max", "900");
    parameter(1, "no_value", std::monostate{});
    sysstat(1, "user commits", 10LL);
    sysstat(1, "user rollbacks", 20LL);
    sysstat(1, "redo size", std::monostate{});
    struct Case {
        const char* where; // the condition, its list written "(…)" and padded for the long form
        const char* list;
        std::map<std::string, BindValue> binds;
        const char* expected;
    };
    // Traces: ('900', null) matches only sga_max, and NOT IN with a NULL in the list is never
    // true. Against ('900', '1'), db_block_size passes, sga_max is listed and no_value's NULL is
    // unknown. The concatenations give '__sga_max' and 'sga_max', so only sga_max is excluded.
    const Case cases[] = {
        {"name in", "('db_block_size', 'sga_max')", {}, "db_block_size\nsga_max\n"},
        {"name not in", "('db_block_size', 'sga_max')", {}, "no_value\n"},
        {"value in", "('900', null)", {}, "sga_max\n"},
        {"value not in", "('900', null)", {}, ""}, // a NULL in the list: never true
        {"value not in", "('900', '1')", {}, "db_block_size\n"}, // a NULL value: unknown
        {"name in", "(:N1, :N2)", {{"N1", std::string("sga_max")}, {"N2", std::monostate{}}}, "sga_max\n"},
        {"name not in", "('__' || 'sga_max', 'sga_' || 'max', 'x', 'y', 'z')", {}, "db_block_size\nno_value\n"},
    };
    for (const Case& c : cases) {
        std::string list = c.list;
        // The list text must end in ")": that character is cut off and five more texts, which
        // match no row, are appended, so the long form has the same expected rows.
        const std::string padded = list.substr(0, list.size() - 1) + ", 'p1', 'p2', 'p3', 'p4', 'p5')";
        for (const std::string& l : {list, padded}) {
            SCOPED_TRACE(std::string(c.where) + " " + l);
            // c.binds replaces kInterval; the statement names snapshot 1 directly.
            EXPECT_EQ(run("select name from stats$parameter where snap_id = 1 and " + std::string(c.where) + " " + l
                              + " order by name",
                          c.binds),
                      c.expected);
        }
    }
    // A number column against texts and against numbers: compared as numbers.
    EXPECT_EQ(run("select name from stats$sysstat where value in ('10', '20.0') order by name"),
              "user commits\nuser rollbacks\n");
    // user commits is listed, and redo size's NULL VALUE is unknown against NOT IN, which leaves
    // user rollbacks (20). The six-item list must give the same answer.
    EXPECT_EQ(run("select name from stats$sysstat where value not in (10, 30) order by name"), "user rollbacks\n");
    EXPECT_EQ(run("select name from stats$sysstat where value not in (10, 30, 40, 50, 60, 70) order by name"),
              "user rollbacks\n");

    // Short lists that filter rows are tested in place: the statement builds
    // no temporary table on each run.
    const std::string sql = oradb::xlate::translate(
        "select name from stats$parameter where snap_id = :B3 and dbid = :B1 and instance_number = :B2"
        " and value in ('1', '2') and name not in ('a', 'b', 'c', 'd', 'e')").sql;
    // EXPLAIN compiles the translated text into SQLite's bytecode listing without running it.
    // Column 1 of each row is the opcode name, and OpenEphemeral is the opcode that opens a
    // temporary table.
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.handle(), ("EXPLAIN " + sql).c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
    int ephemeral = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        ephemeral += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) == "OpenEphemeral";
    sqlite3_finalize(st);
    EXPECT_EQ(ephemeral, 0) << sql;
}

TEST_F(QueryForms, IdentifiersBindsAndHints)
{
    repo.insert("STATS$FILESTATXS", {{"SNAP_ID", 1LL}, {"DBID", 7LL}, {"INSTANCE_NUMBER", 1LL}, {"FILE#", 4LL},
                                     {"TSNAME", "USERS"}, {"FILENAME", "/u01/users01.dbf"}, {"PHYRDS", 12LL}});
    // Mixed-case names, the PERFSTAT schema prefix, the hint, the -- comment and :b1 beside :B1
    // all have to be accepted. LIMIT as an alias comes back as the column name.
    EXPECT_EQ(run("select /*+ first_rows */ F.File# AS LIMIT, f.phyrds -- trailing comment\n"
                  " from PERFSTAT.Stats$FileStatXS f where f.dbid = :b1 and :B1 = f.DBID and f.snap_id = :B3"),
              "4|12\n");
    EXPECT_EQ(db.columns(), (std::vector<std::string>{"LIMIT", "PHYRDS"}));
    // Bind names come back upper-cased, each once, in order of first appearance: B1, then ELA.
    EXPECT_EQ(oradb::xlate::translate("select 1 from dual where :B1 = :b1 and :ela > 0").binds,
              (std::vector<std::string>{"B1", "ELA"}));
}

// Each statement must raise OraError naming the construct and giving its position. One that
// translates is a failure, and an exception of another type is not caught here and ends the test.
TEST(TranslatorErrors, UnknownConstructsAreNamed)
{
    struct Case {
        const char* sql;
        const char* mentions;
    } cases[] = {
        {"select sysdate from dual", "SYSDATE"},
        {"select foo(1) from dual", "function FOO"},
        {"select upper('a') over () from dual", "UPPER with OVER"},
        {"select sum(*) from dual", "SUM(*)"},
        {"select nvl(1) from dual", "NVL with 1 arguments"},
        {"select lag(x) from t", "LAG without OVER"},
        {"select round(snap_time) from stats$snapshot", "ROUND of a DATE with a format"},
        {"select trunc(snap_time, 'MM') from stats$snapshot", "TRUNC of a DATE with a format"},
        {"select a from t connect by prior a = b", "CONNECT BY"},
        {"select rownum, count(*) from dual", "ROWNUM in the select list of a grouped block"},
        {"select 1 from t a, t b where a.x(+) = b.x(+)", "(+) on two tables"},
        {"select 1 from t a, t b where a.x(+) = 1 or b.y = 2", "(+) inside OR"},
        {"select 1 from dual where", "end of the statement"},
        {"select 'abc from dual", "unterminated string"},
        {"select x from t where rownum <= 5 order by x + 1", "ROWNUM next to an ORDER BY of expressions"},
        {"select count(*) from t where rownum <= 5", "ROWNUM in a query block that also groups"},
        {"select count(*) over () AS n from t where rownum <= 2", "ROWNUM in a query block with an analytic function"},
        {"select x from t where rownum <= 2 order by rank() over (order by x)",
         "ROWNUM in a query block with an analytic function"},
        {"select v.x, max(v.x) over () AS m from (select x from t order by x) v where v.x = 1 or rownum <= 2",
         "ROWNUM in a query block with an analytic function"},
        {"select rownum AS r, row_number() over (order by x desc) AS n from t",
         "ROWNUM in a query block with an analytic function"},
        {"select x from (select x from t order by x) where x in (select y from u) and (x = 1 or rownum <= 2)",
         "a condition with a subquery beside ROWNUM inside OR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            oradb::xlate::translate(c.sql);
            ADD_FAILURE() << "translated";
        } catch (const oradb::OraError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line 1, column"), std::string::npos) << e.what();
        }
    }
}

} // namespace

// A key sought snapshot by snapshot under analytic functions: the windows
// lose only the partition columns held to a constant, and rows that tie on
// the snapshot keep the order LAG and LAST_VALUE saw without the pass.
#include "XlateHarness.h"

#include "tests/support/FixtureRepository.h"

#include <tuple>

using namespace xlatetest;
using fixture::FixtureRepository;

TEST(SeekKeyBySnapshot, WindowsKeepTheirTiesAndUnheldPartitions)
{
    FixtureRepository repo;
    Db db(repo.handle());
    // Statement 5 has two texts, 'x' and 'y', in every snapshot 1 to 3 of
    // instance 1 (rows that tie on the key and the snapshot), written in
    // either order; statement 6 and instance 2 are the others.
    const auto row = [&](long long snap, long long inst, long long key, const char* text, long long gets) {
        repo.insert("STATS$SQL_SUMMARY", {{"SNAP_ID", snap}, {"DBID", 7LL}, {"INSTANCE_NUMBER", inst},
                                          {"TEXT_SUBSET", text}, {"OLD_HASH_VALUE", key}, {"HASH_VALUE", key},
                                          {"BUFFER_GETS", gets}});
    };
    for (long long s = 1; s <= 3; ++s) {
        if (s == 2) {
            row(s, 1, 5, "y", 100 * s);
            row(s, 1, 5, "x", 10 * s);
        } else {
            row(s, 1, 5, "x", 10 * s);
            row(s, 1, 5, "y", 100 * s);
        }
        row(s, 1, 6, "z", 1000 * s);
        row(s, 2, 5, "x", 7 * s);
    }
    const std::string sql =
        "select text_subset, d, lv, n from (select text_subset, old_hash_value,"
        " buffer_gets - lag(buffer_gets, 1, 0) over (partition by old_hash_value, dbid, instance_number"
        " order by snap_id) AS d,"
        " last_value(buffer_gets) over (partition by old_hash_value, dbid, instance_number order by snap_id) AS lv,"
        " count(*) over (partition by old_hash_value, text_subset order by snap_id) AS n"
        " from stats$sql_summary s where s.snap_id between :B3 and :B4 and s.dbid = :B1"
        " and s.instance_number = :B2) where old_hash_value = :B5";
    const auto off = oradb::xlate::TranslateOptions().without("seekKeyBySnapshot");
    const auto sought = oradb::xlate::translateWith(sql, {});
    const auto asWritten = oradb::xlate::translateWith(sql, off);
    ASSERT_NE(sought.sql.find("key snapshots"), std::string::npos) << sought.sql;
    ASSERT_EQ(asWritten.sql.find("key snapshots"), std::string::npos) << asWritten.sql;
    // The count keeps TEXT_SUBSET, which no condition holds.
    EXPECT_NE(sought.sql.find("PARTITION BY \"TEXT_SUBSET\""), std::string::npos) << sought.sql;

    const std::map<std::string, BindValue> binds = {{"B1", 7.0}, {"B2", 1.0}, {"B3", 1.0}, {"B4", 3.0}, {"B5", 5.0}};
    const std::string rows = joined(db.run(sought, binds));
    EXPECT_EQ(rows, joined(db.run(asWritten, binds)));
    // In snapshot order, 'x' before 'y' in each (the index's order): LAG
    // takes the row before, across texts; LAST_VALUE the last of the
    // snapshot's rows ('y'); the count runs per text.
    EXPECT_EQ(sortedLines(rows), sortedLines("x|10|100|1\ny|90|100|1\nx|-80|200|2\ny|180|200|2\n"
                                             "x|-170|300|3\ny|270|300|3\n"));
    for (const auto& [b2, b3, b4, b5] : {std::tuple{1.0, 2.0, 3.0, 5.0}, std::tuple{2.0, 1.0, 3.0, 5.0},
                                         std::tuple{1.0, 1.0, 3.0, 6.0}, std::tuple{1.0, 3.0, 1.0, 5.0}}) {
        const std::map<std::string, BindValue> other = {{"B1", 7.0}, {"B2", b2}, {"B3", b3}, {"B4", b4}, {"B5", b5}};
        EXPECT_EQ(joined(db.run(sought, other)), joined(db.run(asWritten, other)));
    }
}

// A row-set class's all-rows statement and the keyed statement that wraps it.
#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>

#include "sections/common/SqlText.h"
#include "sections/sga_caches/clsSharedPoolAdvisory.h"

namespace {

constexpr std::string_view kLines = R"(select
  a AS A,
b
from t
order by A
)";

} // namespace

TEST(RowSetSql, WrapsTheSelectForOneKey)
{
    const auto ordered = section::rowSetSql("select a AS A from t ", "order by A", "Z.A = :B5");
    EXPECT_EQ(ordered.all, "select a AS A from t order by A ");
    EXPECT_EQ(ordered.keyed, "select * from ( select a AS A from t ) Z where Z.A = :B5 ");
    // A select that orders itself is sent as it stands and wrapped whole.
    const auto self = section::rowSetSql("select a AS A from t order by A ", "", "Z.A = :B5");
    EXPECT_EQ(self.all, "select a AS A from t order by A ");
    EXPECT_EQ(self.keyed, "select * from ( select a AS A from t order by A ) Z where Z.A = :B5 ");
}

TEST(RowSetSql, KeyedLinesWrapTheLinesIndentedWithoutTheDroppedOnes)
{
    struct Case {
        std::size_t indent, drop;
        std::string_view closing, keyed;
    };
    const Case cases[] = {
        {4, 1, ") Z where Z.A = :B5", "select * from (     select       a AS A,     b     from t ) Z where Z.A = :B5 "},
        {1, 0, ") Z where Z.A = :B5 and Z.B = :B6",
         "select * from (  select    a AS A,  b  from t  order by A ) Z where Z.A = :B5 and Z.B = :B6 "},
        {0, 4, ") Z where Z.A = :B5", "select * from ( select ) Z where Z.A = :B5 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(section::keyedLines(kLines, c.indent, c.drop, c.closing), c.keyed) << c.indent << " " << c.drop;
    EXPECT_EQ(section::sqlLines(kLines), "select   a AS A, b from t order by A ");
    EXPECT_THROW(section::keyedLines(kLines, 4, 5, ") Z where Z.A = :B5"), std::logic_error);
    EXPECT_THROW(section::keyedLines("select a from t", 4, 0, ") Z where Z.A = :B5"), std::logic_error);
}

TEST(RowSetSql, SharedPoolAdvisoryOfOracle9)
{
    for (const section::Statement& s : clsSharedPoolAdvisory::descriptor().statements) {
        if (s.member != "getSHARED_POOL_ADVISORY_COL" || s.form != "9")
            continue;
        EXPECT_EQ(s.sql, "select * from (  select  shared_pool_size_for_estimate      AS SHARED_POOL_SIZE_MB, "
                         " ROUND(shared_pool_size_factor,1)   AS SP_SIZE_FACTR, "
                         " estd_lc_size                       AS EST_LC_SIZE_MB, "
                         " estd_lc_memory_objects             AS EST_LC_MEM_OBJ, "
                         " estd_lc_time_saved                 AS EST_LC_TIME_SAVED_SEC, "
                         " ROUND(estd_lc_time_saved_factor,1) AS EST_LC_TIME_SAVED_FACTR, "
                         " estd_lc_memory_object_hits         AS EST_LC_MEM_OBJ_HITS "
                         " from stats$shared_pool_advice "
                         " where snap_id           = :B4 "
                         " and dbid                = :B1 "
                         " and instance_number     = :B2 "
                         ") Z where Z.SHARED_POOL_SIZE_MB = :B5 and Z.SP_SIZE_FACTR = :B6 ");
        return;
    }
    ADD_FAILURE() << "no keyed statement for 9";
}

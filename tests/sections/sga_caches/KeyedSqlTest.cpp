// The keyed statement built from an all-rows statement's lines.
#include <gtest/gtest.h>

#include "sections/common/KeyedSql.h"
#include "sections/sga_caches/clsSharedPoolAdvisory.h"

namespace {

constexpr section::SqlLines kLines{R"(select
  a AS A,
b
from t
order by A
)"};

} // namespace

TEST(KeyedSql, WrapsTheLinesIndentedWithoutTheDroppedOnes)
{
    // allRowsSql joins the lines with one space after each, so the two-space indent of "  a AS A,"
    // shows as three spaces after "select".
    constexpr auto all = section::allRowsSql<kLines>();
    EXPECT_EQ(all.view(), "select   a AS A, b from t order by A ");
    // With 4 and 1, each line gets four spaces after its separator and the last line, "order by
    // A", is left out before the tail. For example, "  a AS A," ends up seven spaces after
    // "select".
    constexpr auto four = section::keyedSql<kLines, 4, 1, ") Z where Z.A = :B5">();
    EXPECT_EQ(four.view(), "select * from (     select       a AS A,     b     from t ) Z where Z.A = :B5 ");
    // With 1 and 0, each line gets one extra space and none is left out, so "order by A" stays
    // inside the parentheses ahead of the tail.
    constexpr auto one = section::keyedSql<kLines, 1, 0, ") Z where Z.A = :B5 and Z.B = :B6">();
    EXPECT_EQ(one.view(), "select * from (  select    a AS A,  b  from t  order by A ) Z where Z.A = :B5 and Z.B = :B6 ");
}

TEST(KeyedSql, SharedPoolAdvisoryOfOracle9)
{
    // The first statement with this member and variant is checked, and the check ends the test.
    for (const section::Statement& s : clsSharedPoolAdvisory::descriptor().statements) {
        if (s.member != "getSHARED_POOL_ADVISORY_COL" || s.variant != "9")
            continue;
        // The inner select keeps its :B4, :B1 and :B2 filters and has no ordering line. The tail
        // keys the outer row on the two aliased columns as :B5 and :B6.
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
    // This line is reached only when no statement matched.
    ADD_FAILURE() << "no keyed statement for 9";
}

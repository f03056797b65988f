// A statement that sets a snapshot side beside itself: the side is made once
// with the begin snapshot's bind and once with the end snapshot's, so that
// the two differ where the side names its snapshot and nowhere else.
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "sections/common/SqlText.h"

TEST(BeginEndSql, TheEndSideDiffersFromTheBeginSideOnlyWhereItNamesItsSnapshot)
{
    // A side whose text holds ":B3" where it does not name the snapshot: in a
    // text, in a quoted name, in a longer bind. Only the snapshot condition
    // reads the end snapshot on the end side.
    const auto side = [](std::string_view snapshot) {
        return section::sqlLinesAt(R"(select s.DBID, s.INSTANCE_NUMBER, 'from :B3' AS NOTE, s.SNAP_ID AS ":B3"
from stats$snapshot s
where s.DBID = :B1
and   s.INSTANCE_NUMBER = :B2
and   s.SNAP_LEVEL <> :B30
and   s.SNAP_ID = )",
                                   snapshot, "\n");
    };
    EXPECT_EQ(section::beginEndSql("A.NOTE ", side, "A", "B"),
              "select A.NOTE from ( select s.DBID, s.INSTANCE_NUMBER, 'from :B3' AS NOTE, s.SNAP_ID AS \":B3\" "
              "from stats$snapshot s where s.DBID = :B1 and   s.INSTANCE_NUMBER = :B2 and   s.SNAP_LEVEL <> :B30 "
              "and   s.SNAP_ID = :B3 ) A, ( select s.DBID, s.INSTANCE_NUMBER, 'from :B3' AS NOTE, s.SNAP_ID AS "
              "\":B3\" from stats$snapshot s where s.DBID = :B1 and   s.INSTANCE_NUMBER = :B2 and   s.SNAP_LEVEL <> "
              ":B30 and   s.SNAP_ID = :B4 ) B where A.DBID = B.DBID and   A.INSTANCE_NUMBER = B.INSTANCE_NUMBER ");
}

TEST(BeginEndSql, ALiteralSideIsCutWhereItsBindStands)
{
    EXPECT_EQ(section::sqlLinesAt("select x\nfrom t\nwhere t.SNAP_ID = ", section::kEndSnapshot, "\nand t.N = ':B3'\n"),
              "select x from t where t.SNAP_ID = :B4 and t.N = ':B3' ");
    // As sqlLines: the literal must end with a line break.
    EXPECT_THROW(section::sqlLinesAt("where t.SNAP_ID = ", section::kBeginSnapshot, ""), std::logic_error);
}

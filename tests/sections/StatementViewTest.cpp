// The statement views as the user sees them: the ranking's current row, SQL
// (its text pieces), a double-click on the text column (shaped lines and back)
// and PLAN, drawn into real grids by the main window's entries.
#include <gtest/gtest.h>

#include "GridCells.h"
#include "SQLorderedbyFixture.h"
#include "app/StatementDetail.h"
#include "platform/ui/FlexGrid.h"
#include "sections/sql/ModuleDispSQLorderedby.h"

using namespace sectiontest;
using namespace sectiontest::sqlranking;
using Row = std::vector<std::string>;

namespace {

// The main window's three grids and the selected interval.
struct Screen {
    Screen(Repo& r, std::string v) : repo(r), version(std::move(v)) {}

    Repo& repo;
    std::string version;
    ui::FlexGrid main, sql, plan;
    int selected = 0;
    section::DrawContext on(ui::FlexGrid& grid) { return {repo.db, repo.pairs.get(), &grid, selected, version}; }
    std::string currentKey() const { return main.TextMatrix(main.Row(), 1).toStdString(); }
};

} // namespace

TEST(StatementViews, TextShapingAndPlanOfTheCurrentRow)
{
    for (std::string version : {"11", "9"}) {
        SCOPED_TRACE(version);
        Repo repo(version);
        const bool v9 = version == "9";
        // Statement 400 (first in the Gets ranking): two pieces and a line break.
        const char* pieces[] = {"select id, name", "from emp\r\nwhere dept = 10"};
        for (long long p = 0; p < 2; ++p)
            repo.fx.insert("STATS$SQLTEXT", {{"OLD_HASH_VALUE", v9 ? fixture::Value{} : fixture::Value{400LL}},
                                             {"HASH_VALUE", v9 ? 400LL : 9400LL}, {"TEXT_SUBSET", "select"},
                                             {"PIECE", p}, {"SQL_TEXT", std::string(pieces[p])}});
        repo.db = repo.fx.open(); // rows written under an open connection are a change it refuses
        Screen screen{repo, version};
        ASSERT_TRUE(ModuleDispSQLorderedby::kGetsTotal.grid(screen.on(screen.main)));
        screen.main.setRow(1);
        ASSERT_EQ(screen.main.TextMatrix(1, 1).toStdString(), "400");

        const auto& entries = statementdetail::entries();
        entries.showText(screen.on(screen.sql), screen.currentKey());
        const std::string key = v9 ? "HASH_VALUE" : "OLD_HASH_VALUE";
        EXPECT_EQ(rowOf(screen.sql, 0), (Row{"NO", key, "START_ID", "END_ID", "SQL_TEXT"}));
        ASSERT_EQ(screen.sql.Rows(), 3);
        EXPECT_EQ(rowOf(screen.sql, 1), (Row{"1", "400", "1", "2", "select id, name"}));
        EXPECT_EQ(rowOf(screen.sql, 2), (Row{"2", "", "", "", "from emp\r\nwhere dept = 10"}));

        bool shaped = false;
        entries.toggleShaping(shaped, screen.sql);
        EXPECT_TRUE(shaped);
        // The first line break becomes a blank; the text has no other.
        ASSERT_EQ(screen.sql.Rows(), 2);
        EXPECT_EQ(rowOf(screen.sql, 1), (Row{"1", "400", "1", "2", "select id, name from emp where dept = 10"}));
        entries.toggleShaping(shaped, screen.sql);
        EXPECT_FALSE(shaped);
        EXPECT_EQ(rowOf(screen.sql, 1), (Row{"1", "400", "1", "2", "select id, name"}));

        entries.showPlan(screen.on(screen.plan), screen.currentKey()); // no plan recorded: one row with the key and empty cells
        EXPECT_EQ(rowOf(screen.plan, 0),
                  (Row{"NO", key, "START_ID", "END_ID", "OPERATION", "PHV_OBJECTNAME", "ROWS", "BYTES", "COST"}));
        ASSERT_EQ(screen.plan.Rows(), 2);
        EXPECT_EQ(rowOf(screen.plan, 1), (Row{"1", "400", "1", "2", "", "", "", "", ""}));

        screen.selected = 2; // across the restart: the headers alone
        entries.showText(screen.on(screen.sql), screen.currentKey());
        EXPECT_EQ(screen.sql.Rows(), 1);
        MessageRecorder messages; // the header-only grid cannot be shaped
        entries.toggleShaping(shaped, screen.sql);
        EXPECT_FALSE(shaped);
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsSQLShaping){Initialize} Error"}));
    }
}

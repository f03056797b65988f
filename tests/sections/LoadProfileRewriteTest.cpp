// The Load Profile statements as the engine runs them: the rewrites that
// take their per-run temporary b-trees away give the rows of the texts run
// as written, on every pair of the fixture (and pairs that are none), and
// do take them away.
#include <gtest/gtest.h>

#include "LoadProfileFixture.h"
#include "sections/summary/clsLoadProfile.h"
#include "tests/oradb/xlate/XlateHarness.h"

using namespace sectiontest::loadprofile;
using namespace xlatetest;

namespace {

std::string textOf(const section::Statement& st)
{
    return st.text ? *st.text : std::string(st.sql);
}

} // namespace

TEST(LoadProfileRewrite, RowsAreThoseOfTheTextsAsWritten)
{
    Repo r;
    Db db(r.fx.handle());
    const auto& statements = clsLoadProfile::descriptor().statements;
    ASSERT_FALSE(statements.empty());
    int rewritten = 0, withRows = 0;
    for (const section::Statement& st : statements) {
        SCOPED_TRACE(std::string(st.member) + " " + std::string(st.form));
        const std::string text = textOf(st);
        const auto on = translatedWith(text, "oneRowBlocks", true);
        const auto off = translatedWith(text, "oneRowBlocks", false);
        if (on.sql == off.sql)
            continue;
        ++rewritten;
        EXPECT_LT(db.temporaryTrees(on), db.temporaryTrees(off));
        for (double inst : {1.0, 2.0})
            for (long long b = 10; b <= 14; ++b)
                for (long long e = 10; e <= 14; ++e) {
                    SCOPED_TRACE(std::to_string(b) + "-" + std::to_string(e) + " of instance " + std::to_string(inst));
                    const std::map<std::string, BindValue> binds = {
                        {"B1", 1.0}, {"B2", inst}, {"B3", double(b)}, {"B4", double(e)}};
                    const auto expected = db.run(off, binds);
                    EXPECT_EQ(db.run(on, binds), expected);
                    withRows += expected.empty() ? 0 : 1;
                }
    }
    // The counters' statements, per second and per transaction, all take it.
    EXPECT_GE(rewritten, 15);
    EXPECT_GT(withRows, 200);
}

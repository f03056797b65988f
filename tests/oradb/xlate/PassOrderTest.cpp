// The order of the rewrite passes: every two passes either keep the order
// rewrite::kPassOrder gives them (directly or through a chain of its pairs,
// each with its reason), or give every statement of the catalogue the same
// translation whichever runs first. A table that moves a pass against a pair
// does not compile; a pair left free is run here the other way round.
#include "RecordedTranslations.h"

#include "platform/oradb/xlate/rewrite/Passes.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

using namespace oradb::xlate;
using namespace xlatetest;

namespace {

constexpr std::size_t kN = rewrite::kPassCount;
using Order = std::array<std::array<bool, kN>, kN>;

// The row of kPasses of that name.
std::size_t rowOf(std::string_view name)
{
    for (std::size_t i = 0; i < kN; ++i)
        if (rewrite::kPasses[i].name == name)
            return i;
    throw std::invalid_argument("no pass " + std::string(name));
}

// before[a][b]: kPassOrder has a run before b, by one pair or a chain of them.
Order pairsClosed()
{
    Order before{};
    for (const rewrite::RunsBefore& o : rewrite::kPassOrder)
        before[rowOf(o.first)][rowOf(o.then)] = true;
    for (std::size_t k = 0; k < kN; ++k)
        for (std::size_t a = 0; a < kN; ++a)
            for (std::size_t b = 0; b < kN; ++b)
                before[a][b] = before[a][b] || (before[a][k] && before[k][b]);
    return before;
}

// The table's order with b (after a in it) run just before a, and with b
// the passes between them that kPassOrder puts before b: an order every pair
// of kPassOrder keeps, in which a and b run the other way round.
std::vector<std::size_t> swapped(std::size_t a, std::size_t b, const Order& before)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < a; ++i)
        out.push_back(i);
    for (std::size_t i = a + 1; i < b; ++i)
        if (before[i][b])
            out.push_back(i);
    out.push_back(b);
    out.push_back(a);
    for (std::size_t i = a + 1; i < b; ++i)
        if (!before[i][b])
            out.push_back(i);
    for (std::size_t i = b + 1; i < kN; ++i)
        out.push_back(i);
    return out;
}

bool keepsEveryPair(const std::vector<std::size_t>& order, const Order& before)
{
    for (std::size_t x = 0; x < order.size(); ++x)
        for (std::size_t y = x + 1; y < order.size(); ++y)
            if (before[order[y]][order[x]])
                return false;
    return true;
}

// Statements no catalogue statement stands for, on which a pair of kPassOrder
// gives another translation the other way round: each is run with the
// catalogue, so that the pair left out of kPassOrder fails there.
struct OrderedCase {
    std::string_view first, then;
    const char* oracle;
};
const OrderedCase kOrdered[] = {
    // The view, which also holds SNAP_ID to one value, is one row by its
    // table's key until it is read snapshot by snapshot; then it is the view
    // held to a key that keyedViewFirst names first (V CROSS JOIN ST, where
    // the other order leaves V, ST).
    {"seekKeyBySnapshot", "keyedViewFirst",
     "select v.value, v.prev, st.snap_time from (select s.name, s.snap_id, s.value,"
     " lag(s.value) over (partition by s.name order by s.snap_id) AS prev from stats$sysstat s"
     " where s.snap_id between :B3 and :B4 and s.snap_id = :B6 and s.dbid = :B1 and s.instance_number = :B2) v,"
     " stats$snapshot st where v.name = :B5 and st.snap_id = :B6 and st.dbid = :B1 and st.instance_number = :B2"},
};

// Every pair kPassOrder leaves free, swapped, translates the catalogue's
// statements and those above as the usual order does. A test case for each
// first pass of the pairs: all of them take a minute under the sanitizers,
// several on a busy machine, past a case's time limit.
class PassOrderPairs : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PassOrderPairs, EveryPairKPassOrderLeavesFreeTranslatesTheCatalogueAlikeEitherWay)
{
    const std::size_t a = GetParam();
    std::vector<Recorded> record = readRecord();
    ASSERT_GT(record.size(), 370u);
    for (const OrderedCase& c : kOrdered) {
        Recorded e;
        e.name = std::string(c.first) + " before " + std::string(c.then);
        e.oracle = c.oracle;
        record.push_back(std::move(e));
    }
    const Order before = pairsClosed();
    for (std::size_t b = a + 1; b < kN; ++b) {
        if (before[a][b])
            continue;
        const std::string pair = std::string(rewrite::kPasses[a].name) + " after " + std::string(rewrite::kPasses[b].name);
        SCOPED_TRACE(pair);
        const std::vector<std::size_t> order = swapped(a, b, before);
        ASSERT_TRUE(keepsEveryPair(order, before));
        int differ = 0;
        for (const Recorded& e : record) {
            const Translation& usual = translate(e.oracle);
            const Translation other = translateInOrder(e.oracle, order);
            if (other.sql != usual.sql || other.binds != usual.binds || other.numberBinds != usual.numberBinds
                || other.columnNames != usual.columnNames) {
                // The first few, whole; then only how many.
                if (++differ <= 3)
                    ADD_FAILURE() << e.name << " translates otherwise:\n" << usual.sql << "\n" << other.sql;
            }
        }
        EXPECT_EQ(differ, 0) << "statements translated otherwise: the pair belongs in kPassOrder, with its reason";
    }
}

INSTANTIATE_TEST_SUITE_P(FirstPass, PassOrderPairs, ::testing::Range<std::size_t>(0, kN));

// Every pair is ordered or free, and some are free: the cases above swap
// some pairs, and the table's own order is the unswapped one.
TEST(PassOrder, SomePairsAreLeftFree)
{
    const Order before = pairsClosed();
    int freePairs = 0;
    for (std::size_t a = 0; a < kN; ++a)
        for (std::size_t b = a + 1; b < kN; ++b)
            freePairs += before[a][b] ? 0 : 1;
    EXPECT_GT(freePairs, 0);
}

// Each statement above needs its pair: the other way round it translates
// otherwise.
TEST(PassOrder, EachOrderedStatementTranslatesOtherwiseWithItsPairTheOtherWayRound)
{
    const Order before = pairsClosed();
    for (const OrderedCase& c : kOrdered) {
        SCOPED_TRACE(c.oracle);
        const std::size_t a = rowOf(c.first), b = rowOf(c.then);
        ASSERT_LT(a, b);
        // The pair's two passes the other way round, every other pair kept.
        Order without = before;
        without[a][b] = false;
        EXPECT_NE(translateInOrder(c.oracle, swapped(a, b, without)).sql, translate(c.oracle).sql);
    }
}

// The hook runs the passes in the order given: the table's own order gives
// translate()'s text, and an order that runs dropViewOrder before
// rownumToLimit (which kPassOrder forbids) gives another: the view's order,
// judged while ROWNUM still stands in the WHERE, is kept, where the usual
// order drops it once ROWNUM is the row number the view computes.
TEST(PassOrder, TheHookRunsThePassesInTheOrderGiven)
{
    const std::string sql = "select v.event from (select e.event from stats$system_event e order by e.event) v"
                            " where rownum <= 2";
    std::vector<std::size_t> table;
    for (std::size_t i = 0; i < kN; ++i)
        table.push_back(i);
    const std::string usual = translate(sql).sql;
    EXPECT_EQ(translateInOrder(sql, table).sql, usual);
    const std::size_t rownum = rowOf("rownumToLimit"), drop = rowOf("dropViewOrder");
    ASSERT_TRUE(pairsClosed()[rownum][drop]);
    std::vector<std::size_t> wrong = table;
    std::swap(wrong[rownum], wrong[drop]);
    const std::string other = translateInOrder(sql, wrong).sql;
    EXPECT_NE(other, usual);
    const auto orderings = [](const std::string& text) {
        int n = 0;
        for (std::size_t at = text.find("ORDER BY"); at != std::string::npos; at = text.find("ORDER BY", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(orderings(other), orderings(usual) + 1) << "the view's ORDER BY kept:\n" << other << "\n" << usual;
    EXPECT_THROW(translateInOrder(sql, std::vector<std::size_t>(kN, 0)), std::invalid_argument);
    EXPECT_THROW(translateInOrder(sql, std::span(table).first(kN - 1)), std::invalid_argument);
}

} // namespace

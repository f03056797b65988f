// The data-class contract every section follows, on small probe classes that
// use the shared machinery exactly as the sections do.
#include <functional>

#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "ProbeClasses.h"

using namespace sectiontest;

namespace {

template <class Cls>
bool bindPair(Cls& c, const clsSnapId& s, int i)
{
    return c.setBAIND_VALUE(s.START_DBID(i), s.START_INSTANCE_NUMBER(i), s.START_SNAP_ID(i), s.END_SNAP_ID(i));
}

struct Outcome {
    bool result = false;
    int rownum = 0;
    std::vector<std::string> values; // what the case reads back
};

struct Case {
    const char* name;
    std::function<Outcome(const std::shared_ptr<oradb::OraDatabase>&, const clsSnapId&)> run;
    Outcome expected;
    std::vector<std::string> messages;
    std::vector<std::string> bound; // left on the database
};

std::vector<std::string> row(const section::SectionData& c, int r, int pair)
{
    std::vector<std::string> out;
    for (int f = 0; f < static_cast<int>(c.descriptor().record.size()); ++f)
        out.push_back(c.value(r, pair, f));
    return out;
}

} // namespace

TEST(SectionContract, Cases)
{
    ProbeRepo repo;
    ASSERT_EQ(repo.pairs->rownum(), 3);
    ASSERT_EQ(repo.pairs->REPORT_STATUS(1), "DB RESTART");

    const Case cases[] = {
        {"single-row getter, DB RESTART pair: no statement runs, the row exists and reads empty",
         [](auto db, auto& s) {
             clsProbe c;
             c.Initialize(db, s);
             bindPair(c, s, 1);
             const bool ok = c.get("getV3", 1); // would fail if it ran: no 'three' at 12
             c.unsetBAIND_VALUE();
             return Outcome{ok, c.rownum(), row(c, 0, 1)};
         },
         {true, 1, {"", "", ""}}, {}, {}},
        {"_ALL getter, DB RESTART pair: exactly one empty row",
         [](auto db, auto& s) {
             clsProbeList c;
             c.Initialize(db, s);
             c.setBAIND_VALUE(s.START_DBID(1), s.START_INSTANCE_NUMBER(1), s.START_SNAP_ID(1), s.END_SNAP_ID(1), "");
             const bool ok = c.getPROBE_LIST_ALL(1);
             c.unsetBAIND_VALUE();
             return Outcome{ok, c.rownum(), row(c, 0, 1)};
         },
         {true, 1, {"", ""}}, {}, {}},
        {"_COL getter, DB RESTART pair: one empty row",
         [](auto db, auto& s) {
             clsProbeList c;
             c.Initialize(db, s);
             c.setBAIND_VALUE(s.START_DBID(1), s.START_INSTANCE_NUMBER(1), s.START_SNAP_ID(1), s.END_SNAP_ID(1),
                              "one");
             const bool ok = c.getPROBE_LIST_COL(1);
             c.unsetBAIND_VALUE();
             return Outcome{ok, c.rownum(), row(c, 0, 1)};
         },
         {true, 1, {"", ""}}, {}, {}},
        {"_ALL getter: one row per record, in the statement's order; none for an empty result",
         [](auto db, auto& s) {
             clsProbeList c;
             c.Initialize(db, s);
             c.setBAIND_VALUE(s.START_DBID(0), s.START_INSTANCE_NUMBER(0), s.START_SNAP_ID(0), s.END_SNAP_ID(0), "");
             const bool empty = c.getPROBE_LIST_ALL(0);
             const int afterEmpty = c.rownum();
             c.unsetBAIND_VALUE();
             c.setBAIND_VALUE(s.START_DBID(2), s.START_INSTANCE_NUMBER(2), s.START_SNAP_ID(2), s.END_SNAP_ID(2), "");
             const bool two = c.getPROBE_LIST_ALL(2);
             c.unsetBAIND_VALUE();
             auto v = row(c, 0, 2);
             auto w = row(c, 1, 2);
             v.insert(v.end(), w.begin(), w.end());
             v.push_back(std::to_string(afterEmpty));
             return Outcome{empty && two, c.rownum(), v};
         },
         {true, 2, {"alpha", "1", "beta", "2", "0"}}, {}, {}},
        {"_COL getter: the key's row, or one empty row when no record matches",
         [](auto db, auto& s) {
             clsProbeList c;
             c.Initialize(db, s);
             c.setBAIND_VALUE(s.START_DBID(2), s.START_INSTANCE_NUMBER(2), s.START_SNAP_ID(2), s.END_SNAP_ID(2),
                              "beta");
             bool ok = c.getPROBE_LIST_COL(2);
             c.unsetBAIND_VALUE();
             c.setBAIND_VALUE(s.START_DBID(2), s.START_INSTANCE_NUMBER(2), s.START_SNAP_ID(2), s.END_SNAP_ID(2),
                              "gamma");
             ok = c.getPROBE_LIST_COL(2) && ok;
             c.unsetBAIND_VALUE();
             auto v = row(c, 0, 2);
             auto w = row(c, 1, 2);
             v.insert(v.end(), w.begin(), w.end());
             return Outcome{ok, c.rownum(), v};
         },
         {true, 2, {"beta", "2", "", ""}}, {}, {}},
        {"single-row getter without a record test, no record: its message, False, nothing left bound",
         [](auto db, auto& s) {
             clsProbe c;
             c.Initialize(db, s);
             bindPair(c, s, 0);
             return Outcome{c.get("getV3", 0), c.rownum(), {}};
         },
         {false, 1, {}}, {"(clsProbe){getV3} Error"}, {}},
        {"single-row getter with a record test, no record: its fields empty, True",
         [](auto db, auto& s) {
             clsProbe c;
             c.Initialize(db, s);
             bindPair(c, s, 0);
             const bool ok = c.get("getV3_CHECKED", 0);
             c.unsetBAIND_VALUE();
             return Outcome{ok, c.rownum(), row(c, 0, 0)};
         },
         {true, 1, {"", "", ""}}, {}, {}},
        {"getALL whose third getter fails: two groups filled, one message, False, nothing bound",
         [](auto db, auto& s) {
             clsProbe c;
             c.Initialize(db, s);
             bindPair(c, s, 0);
             const bool ok = c.getALL(0);
             return Outcome{ok, c.rownum(), row(c, 0, 0)};
         },
         {false, 1, {"111", "211", ""}}, {"(clsProbe){getV3} Error"}, {}},
        {"a NULL column cannot be stored: the getter fails",
         [](auto db, auto& s) {
             clsProbe c;
             c.Initialize(db, s);
             bindPair(c, s, 0);
             return Outcome{c.get("getNULL", 0), c.rownum(), {}};
         },
         {false, 1, {}}, {"(clsProbe){getNULL} Error"}, {}},
        {"setBAIND_VALUE failing at the third Add: one message, False, no row, B1 and B2 stay",
         [](auto db, auto& s) {
             clsProbeBad c;
             c.Initialize(db, s);
             return Outcome{bindPair(c, s, 0), c.rownum(), {}};
         },
         {false, 0, {}}, {"(clsProbeBad){setBAIND_VALUE} Error"}, {"B1", "B2"}},
        {"a getter's failure path whose unbind fails too: the unbind's message first; what it did not reach stays",
         [](auto db, auto& s) {
             clsProbe c;
             c.Initialize(db, s);
             bindPair(c, s, 0);
             db->Parameters().Remove("B3");
             return Outcome{c.get("getV3", 0), c.rownum(), {}};
         },
         {false, 1, {}}, {"(clsProbe){unsetBAIND_VALUE} Error", "(clsProbe){getV3} Error"}, {"B4"}},
        {"a time series over n pairs: one row each, property (i, i) is pair i's value",
         [](auto db, auto& s) {
             clsProbe c;
             c.Initialize(db, s);
             bool ok = true;
             for (int i = 0; i < s.rownum(); ++i) {
                 ok = bindPair(c, s, i) && c.get("getV1", i) && ok;
                 c.unsetBAIND_VALUE();
             }
             std::vector<std::string> v;
             for (int i = 0; i < c.rownum(); ++i)
                 v.push_back(c.value(i, i, 0));
             return Outcome{ok, c.rownum(), v};
         },
         {true, 3, {"111", "", "113"}}, {}, {}},
        {"a property read for a DB RESTART pair is empty even where a value is stored",
         [](auto db, auto& s) {
             clsProbe c;
             c.Initialize(db, s);
             bindPair(c, s, 0);
             const bool ok = c.get("getV1", 0);
             c.unsetBAIND_VALUE();
             return Outcome{ok, c.rownum(), {c.value(0, 0, 0), c.value(0, 1, 0), c.stored(0, 0)}};
         },
         {true, 1, {"111", "", "111"}}, {}, {}},
        {"a computed value that fails, parameters kept: its message, fallback -1 bound, True",
         [](auto db, auto& s) {
             clsProbeTran c(clsProbeTran::ScalarFailure::KeepBinds);
             c.Initialize(db, s);
             const bool ok = bindPair(c, s, 0);
             std::vector<std::string> v{c.computed, db->Parameters()("B5").value()};
             c.unsetBAIND_VALUE();
             return Outcome{ok, c.rownum(), v};
         },
         {true, 0, {"-1", "-1"}}, {"(clsProbeTran){getTRAN} Error"}, {}},
        {"a computed value that fails and removes the parameters: two messages, False, nothing bound",
         [](auto db, auto& s) {
             clsProbeTran c(clsProbeTran::ScalarFailure::RemoveBinds);
             c.Initialize(db, s);
             const bool ok = bindPair(c, s, 0);
             return Outcome{ok, c.rownum(), {c.computed}};
         },
         {false, 0, {"-1"}}, {"(clsProbeTran){getTRAN} Error", "(clsProbeTran){setBAIND_VALUE} Error"}, {}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = repo.fx.open();
        Messages messages;
        const Outcome got = c.run(db, *repo.pairs);
        EXPECT_EQ(got.result, c.expected.result);
        EXPECT_EQ(got.rownum, c.expected.rownum);
        EXPECT_EQ(got.values, c.expected.values);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(boundNames(*db), c.bound);
    }
}

// The Oracle client driver's session as the server and the DBA see it: exact
// UTF-8 text whatever NLS_LANG says, no value silently cut, warnings taken as
// warnings, the module and action named, statements from the statement
// cache, and one read-only transaction per read scope.

#include "tests/oradb/OciStandinFixture.h"

#include <algorithm>

namespace {

using namespace ocitest;

using OciSession = OciStandinTest;

// Five kanji: ten bytes in a Shift-JIS database (VARCHAR2(10)), fifteen in UTF-8.
const std::string kKanji = "\xe5\xbe\x85\xe6\xa9\x9f\xe3\x82\xa4\xe3\x83\x99\xe3\x83\xb3";

TEST_F(OciSession, TextIsExactUtf8WhateverNlsLangSays)
{
    for (const char* nlsLang : {"", "JAPANESE_JAPAN.JA16SJIS", "AMERICAN_AMERICA.US7ASCII"}) {
        SCOPED_TRACE(nlsLang);
        const ScopedEnv lang("NLS_LANG", std::string(nlsLang));
        *state = StandinState{};
        state->results.push_back(table("FROM STATS$SYSTEM_EVENT",
                                       {{"EVENT", 1, 10}, {"NOTE", 1, 4000}},
                                       {{kKanji, std::string(1300, 'x') + kKanji + kKanji}}));
        auto db = logon();
        EXPECT_EQ(state->charset, 873);
        EXPECT_EQ(state->ncharset, 873);
        bind(*db, "NAME", oradb::ORATYPE_VARCHAR2, kKanji);
        const std::string sql = "select event, note FROM STATS$SYSTEM_EVENT where event <> '" + kKanji
                                + "' or event = :NAME";
        auto rs = db->DbCreateDynaset(sql, 28);
        EXPECT_EQ(rs->Fields("EVENT").value(), kKanji);
        EXPECT_EQ(rs->Fields("NOTE").value(), std::string(1300, 'x') + kKanji + kKanji);
        EXPECT_EQ(state->executed.back(), sql);
        ASSERT_EQ(state->lastBinds.size(), 1u);
        EXPECT_EQ(state->lastBinds[0].value, kKanji);
    }
}

TEST_F(OciSession, AValueCutByTheClientFailsNamingItsColumnWhileOtherWarningsPass)
{
    // A server that under-reports a column's size: its value cannot fit.
    state->results.push_back(table("FROM CUT", {{"N", 2, 22}, {"SQL_TEXT", 1, 2}}, {{"1", std::string(300, 'y')}}));
    StandinResult warned = table("FROM WARNED", {{"TOTAL", 2, 22}}, {{"42"}, {"43"}});
    warned.fetchWarning = "ORA-24347: Warning of a NULL column in an aggregate function";
    state->results.push_back(warned);
    auto db = logon();
    const Outcome cut = failureOf([&] { db->DbCreateDynaset("select n, sql_text FROM CUT", 28); });
    EXPECT_EQ(cut.message, "ORA-01406: fetched column value was truncated (column SQL_TEXT)");
    EXPECT_EQ(cut.code, 1406);
    auto rs = db->DbCreateDynaset("select sum(x) total FROM WARNED", 28);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields("TOTAL").value(), "42");
    EXPECT_EQ(state->openStatements, 0);
}

TEST_F(OciSession, ALogonWarningLetsTheLogonThroughAndIsLogged)
{
    state->logonWarning = "ORA-28002: the password will expire within 7 days";
    testing::internal::CaptureStderr();
    auto db = logon("live", "perfstat/secret");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(state->openSessions, 1);
    const std::string log = logText();
    EXPECT_NE(log.find("logon to 'live' as perfstat: ORA-28002: the password will expire within 7 days"),
              std::string::npos)
        << log;
}

TEST_F(OciSession, TheSessionNamesItsModuleAndActionAndTakesStatementsFromTheCache)
{
    state->results.push_back(table("FROM T", {{"N", 2, 22}}, {{"1"}}));
    auto db = logon();
    const int setUp = state->parses; // the session's own set-up statement
    bind(*db, "B1", oradb::ORATYPE_NUMBER, "1");
    db->setAction("Load Profile");
    for (int i = 0; i < 5; ++i) {
        db->Parameters()("B1").setValue(std::to_string(i));
        EXPECT_EQ(db->DbCreateDynaset("select n FROM T where a = :B1", 28)->Fields("N").value(), "1");
        EXPECT_EQ(state->lastBinds.at(0).value, std::to_string(i));
    }
    EXPECT_EQ(state->parses, setUp + 1); // parsed once, then from the cache
    db->setAction("Top 5 待機イベント待機イベント"); // 42 bytes
    db->DbCreateDynaset("select n FROM T", 28);
    EXPECT_EQ(state->parses, setUp + 2);
    EXPECT_EQ(state->module, "Sennavik");
    ASSERT_EQ(state->executedAction.size(), 7u);
    EXPECT_EQ(state->executedAction[0], ""); // the set-up
    EXPECT_EQ(state->executedAction[5], "Load Profile");
    // Cut at 32 bytes on a character's edge.
    EXPECT_EQ(state->executedAction[6], "Top 5 待機イベント待機");
    EXPECT_EQ(state->openStatements, 0);
}

// A section runs dozens of statements, again at each interval: the cache
// keeps them all (a client's default keeps 20, the least recently used going
// first), so the second round parses none.
TEST_F(OciSession, TheStatementCacheKeepsEveryStatementOfASection)
{
    state->results.push_back(table("FROM T", {{"N", 2, 22}}, {{"1"}}));
    auto db = logon();
    const int setUp = state->parses;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(db->DbCreateDynaset("select n FROM T where k = " + std::to_string(i), 28)->RecordCount(), 1);
    EXPECT_EQ(state->parses, setUp + 60);
    EXPECT_EQ(state->openStatements, 0);
}

TEST_F(OciSession, AReadScopeReadsInOneReadOnlyTransaction)
{
    state->results.push_back(table("FROM T", {{"N", 2, 22}}, {{"1"}}));
    auto db = logon();
    const std::size_t before = state->executed.size();
    {
        const oradb::ReadScope outer(db);
        db->DbCreateDynaset("select n FROM T", 28);
        {
            const oradb::ReadScope inner(db);
            db->DbCreateDynaset("select n FROM T", 28);
        }
        EXPECT_EQ(failureOf([&] { db->DbCreateDynaset("select n FROM NOWHERE", 28); }).code, 942);
        db->DbCreateDynaset("select n FROM T", 28);
    }
    db->DbCreateDynaset("select n FROM T", 28);
    const std::vector<std::string> expected = {"SET TRANSACTION READ ONLY", "select n FROM T",  "select n FROM T",
                                               "select n FROM NOWHERE",     "select n FROM T",  "COMMIT",
                                               "select n FROM T"};
    const std::vector<std::string> seen(state->executed.begin() + static_cast<long>(before), state->executed.end());
    EXPECT_EQ(seen, expected);
    const std::vector<bool> readOnly(state->executedReadOnly.begin() + static_cast<long>(before),
                                     state->executedReadOnly.end());
    EXPECT_EQ(readOnly, (std::vector<bool>{false, true, true, true, true, true, false}));
}

} // namespace

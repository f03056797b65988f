// The Oracle client driver, run for real through dlopen against the stand-in
// client library built in tests/ociclient.

#include "tests/oradb/OciStandinFixture.h"

#include <algorithm>

#include "tests/support/FixtureRepository.h"

namespace {

using namespace ocitest;

const std::string kUnresolved = "ORA-12154: TNS:could not resolve the connect identifier specified";

using OciDriver = OciStandinTest;

TEST_F(OciDriver, BindsByNameWithTheServerTypeAndEmptyAsNull)
{
    state->results.push_back(table("FROM T", {{"N", 2, 22}}, {{"1"}}));
    auto db = logon();
    bind(*db, "B1", oradb::ORATYPE_NUMBER, "1234567890123");
    bind(*db, "b2", oradb::ORATYPE_NUMBER, "-7");
    bind(*db, "B3", oradb::ORATYPE_NUMBER, ".5");
    bind(*db, "ENAME", oradb::ORATYPE_VARCHAR2, "db file sequential read");
    bind(*db, "EMPTYSTR", oradb::ORATYPE_VARCHAR2, "");
    bind(*db, "EMPTYNUM", oradb::ORATYPE_NUMBER, "");
    bind(*db, "UNUSED", oradb::ORATYPE_NUMBER, "9"); // in the collection, not in the statement
    db->DbCreateDynaset("select 1 n FROM T where a = :B1 and b = :B2 and c = :b3 and d = :ENAME and d <> ':UNUSED'"
                        " and e = nvl(:EMPTYSTR, :EMPTYNUM) and f = :B1 -- :UNUSED\n /* :UNUSED */",
                        oradb::ORADYN_DEFAULT_OPTIONS);
    struct Expected {
        std::string name;
        unsigned short type;
        bool isNull;
        std::string value;
    };
    const Expected expected[] = {
        {":B1", 3, false, "1234567890123"},         {":B2", 3, false, "-7"},
        {":B3", 4, false, "0.5"},                   {":ENAME", 5, false, "db file sequential read"},
        {":EMPTYSTR", 5, true, ""},                 {":EMPTYNUM", 5, true, ""},
    };
    ASSERT_EQ(state->lastBinds.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(state->lastBinds[i].name, expected[i].name);
        EXPECT_EQ(state->lastBinds[i].type, expected[i].type);
        EXPECT_EQ(state->lastBinds[i].isNull, expected[i].isNull);
        EXPECT_EQ(state->lastBinds[i].value, expected[i].value);
    }

    // A name the statement uses but the collection lacks, and a NUMBER that is no number.
    EXPECT_EQ(failureOf([&] { db->DbCreateDynaset("select 1 n FROM T where a = :B9", 28); }).message,
              "ORA-01008: not all variables bound");
    db->Parameters()("B2").setValue("12x");
    EXPECT_EQ(failureOf([&] { db->DbCreateDynaset("select 1 n FROM T where a = :B2", 28); }).message,
              "ORA-01722: invalid number");
}

TEST_F(OciDriver, FetchesEveryRowAsTextWithNullsNumbersAndDates)
{
    state->results.push_back(table("STATS$SYSSTAT",
                               {{"NAME", 1, 64}, {"VALUE", 2, 22}, {"FLAG", 96, 5}, {"SNAP_TIME", 12, 7}},
                               {{"redo size  ", "1234567890123", "AB   ", "2026/12/14 09:05:07"},
                                {std::nullopt, ".5", " ", "1999/01/31 23:59:59"},
                                {"x", "-.25", std::nullopt, std::nullopt}}));
    state->results.push_back(table("WHERE 1 = 0", {{"NAME", 1, 64}}, {}));
    auto db = logon();
    auto rs = db->DbCreateDynaset("select name, value, flag, snap_time from STATS$SYSSTAT", 28);
    ASSERT_EQ(rs->RecordCount(), 3);
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields("name").value(), "redo size");
    EXPECT_EQ(rs->Fields("VALUE").value(), "1234567890123");
    EXPECT_EQ(rs->Fields("Flag").value(), "AB");
    EXPECT_EQ(rs->Fields("SNAP_TIME").value(), "2026/12/14 09:05:07");
    rs->MoveNext();
    EXPECT_TRUE(rs->Fields("NAME").isNull());
    EXPECT_THROW(rs->Fields("NAME").value(), oradb::OraError);
    EXPECT_EQ(rs->Fields("VALUE").value(), ".5");
    EXPECT_EQ(rs->Fields("FLAG").value(), "");
    EXPECT_EQ(rs->Fields("SNAP_TIME").value(), "1999/01/31 23:59:59");
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("VALUE").value(), "-.25");
    EXPECT_TRUE(rs->Fields("FLAG").isNull());
    EXPECT_TRUE(rs->Fields("SNAP_TIME").isNull());
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_THROW(rs->Fields("NAME"), oradb::OraError);

    auto none = db->DbCreateDynaset("select name from STATS$X WHERE 1 = 0", 28);
    EXPECT_TRUE(none->IsEOF());
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_EQ(state->openStatements, 0);
}

// A client gives a column's name as a pointer and a length in bytes: nothing
// after the name marks its end (here the next column's name follows it).
// Names of one letter, with blanks and brackets, and of full-width
// characters come whole, each its own.
TEST_F(OciDriver, ColumnNamesAreTheirLengthInBytesWithNoTerminatorAfterThem)
{
    const std::vector<std::string> names = {"N", "SNAP_ID", "\xe5\xbe\x85\xe6\xa9\x9f\xe6\x99\x82\xe9\x96\x93" /* 待機時間 */,
                                            "Avg Wait (ms)", "EVENT"};
    std::vector<StandinColumn> columns;
    std::vector<std::optional<std::string>> row;
    for (std::size_t i = 0; i < names.size(); ++i) {
        columns.push_back({names[i], 1, 64});
        row.emplace_back("v" + std::to_string(i));
    }
    state->results.push_back(table("FROM NAMED", columns, {row}));
    auto db = logon();
    auto rs = db->DbCreateDynaset("select * FROM NAMED", 28);
    EXPECT_EQ(rs->columnNames(), names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        std::string value;
        EXPECT_EQ(failureOf([&] { value = rs->Fields(names[i]).value(); }).message, "");
        EXPECT_EQ(value, "v" + std::to_string(i));
    }
}

// Rows come from the server in batches: a year's hourly series (8,760 rows)
// is some dozens of round trips, not one a row. Every row arrives once and in
// order whether the last batch is short, full or empty.
TEST_F(OciDriver, RowsComeInBatchesNotOneRoundTripARow)
{
    auto db = logon();
    for (const int n : {0, 1, 2, 199, 200, 201, 400, 8760}) {
        SCOPED_TRACE(n);
        std::vector<std::vector<std::optional<std::string>>> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({std::to_string(i)});
        state->results = {table("FROM SERIES", {{"N", 2, 22}}, rows)};
        const int before = state->roundTrips;
        auto rs = db->DbCreateDynaset("select n FROM SERIES", 28);
        const int trips = state->roundTrips - before;
        ASSERT_EQ(rs->RecordCount(), n);
        for (int i = 1; i <= n; ++i, rs->MoveNext())
            ASSERT_EQ(rs->Fields("N").value(), std::to_string(i));
        EXPECT_TRUE(rs->IsEOF());
        // At least a hundred rows a round trip, the execute's included.
        EXPECT_LE(trips, 2 + n / 100);
    }
}

// Values past any fixed floor of a define buffer: a text column's size is in
// the server's bytes (a Shift-JIS database keeps a full-width character in
// two, UTF-8 takes three), a NUMBER's (22) says nothing of its text, which
// runs to 40 digits and beyond, and a DATE defined as text would follow the
// session's NLS_DATE_FORMAT, here a Japanese territory's.
TEST_F(OciDriver, LongValuesArriveWholeAndDatesWhateverNlsSays)
{
    std::string fullWidth;
    for (int i = 0; i < 500; ++i)
        fullWidth += "\xe6\xbc\xa2"; // 漢: 1,500 bytes in UTF-8
    const std::string third = "." + std::string(40, '3');
    // The column's name as text, not a string: GCC 12 warns of an
    // uninitialised string in an array of cases that hold one (Release).
    struct Case {
        const char* what;
        const char* name;
        unsigned short type, size;
        std::string value;
    };
    const Case cases[] = {
        {"500 full-width characters in a VARCHAR2(1000) of a Shift-JIS database", "NOTE", 1, 1000, fullWidth},
        {"a CHAR(1000) of the same", "FLAG", 96, 1000, fullWidth},
        {"a NUMBER of 40 digits", "RATIO", 2, 22, third},
        {"a NUMBER too small for 64 characters", "TINY", 2, 22, "-1.2300000000000000000000000000000000000E-100"},
        {"a NUMBER of 40 digits with a sign and a point", "BIG", 2, 22, "-123456789012345678901234567890.1234567891"},
        {"a DATE", "SNAP_TIME", 12, 7, "2026/12/14 09:05:07"},
        {"a DATE before 2000", "STARTUP_TIME", 12, 7, "1999/01/31 23:59:59"},
        // A LONG is described with no size; its value may be far past
        // VARCHAR2's 4,000 bytes.
        {"a LONG of 20,000 bytes", "SQL_TEXT", 8, 0, std::string(19000, 's') + std::string(1000, 't')},
    };
    std::vector<StandinColumn> columns;
    std::vector<std::optional<std::string>> row;
    for (const Case& c : cases) {
        columns.push_back({c.name, c.type, c.size});
        row.emplace_back(c.value);
    }
    state->results.push_back(table("FROM WIDE", columns, {row}));
    state->nlsDateFormat = "RR-MM-DD";
    auto db = logon();
    auto rs = db->DbCreateDynaset("select * FROM WIDE", 28);
    ASSERT_EQ(rs->RecordCount(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rs->Fields(c.name).value(), c.value);
    }
}

TEST_F(OciDriver, CarriesOraclesErrorTextAndRunsOnlyQueries)
{
    StandinResult failingFetch = table("FAILS_ON_FETCH", {{"R", 2, 22}}, {{"1"}, {"2"}});
    failingFetch.fetchErrorAfter = 1;
    failingFetch.fetchError = "ORA-01476: divisor is equal to zero";
    StandinResult failingExecute = table("FAILS_ON_EXECUTE", {{"R", 2, 22}}, {});
    failingExecute.executeError = "ORA-00904: \"A\".\"NOPE\": invalid identifier";
    // Oracle's texts run to hundreds of bytes (a name of 128 bytes in each
    // part), the client's own to 3,072.
    const std::string longName = "\"PERFSTAT\".\"" + std::string(120, 'N') + "\".\"" + std::string(120, 'C') + "\"";
    StandinResult longError = table("FAILS_AT_LENGTH", {{"R", 2, 22}}, {});
    longError.executeError = "ORA-00904: " + longName + ": invalid identifier";
    state->results = {failingFetch, failingExecute, longError};
    auto db = logon();
    struct Case {
        std::string sql;
        std::string message;
        int code;
    };
    const Case cases[] = {
        {"select r from FAILS_ON_FETCH", "ORA-01476: divisor is equal to zero", 1476},
        {"select a.nope r from FAILS_ON_EXECUTE a", "ORA-00904: \"A\".\"NOPE\": invalid identifier", 904},
        {"select * from no_such_table", "ORA-00942: table or view does not exist", 942},
        {"select r from FAILS_AT_LENGTH", "ORA-00904: " + longName + ": invalid identifier", 904},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const Outcome o = failureOf([&] { db->DbCreateDynaset(c.sql, 28); });
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.code, c.code);
    }
    EXPECT_EQ(state->openStatements, 0);

    // A statement that would write never reaches the server.
    const std::string update = "update stats$snapshot set snap_level = 0";
    EXPECT_NE(failureOf([&] { db->DbCreateDynaset(update, 28); }).message, "");
    EXPECT_EQ(std::count(state->executed.begin(), state->executed.end(), update), 0);
    // The session set-up and the queries only: nothing runs with commit-on-success.
    ASSERT_FALSE(state->executed.empty());
    EXPECT_EQ(state->executed.front(), "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'");
    for (unsigned mode : state->executeModes)
        EXPECT_EQ(mode, 0u);
}

TEST_F(OciDriver, RefusedLogonsFailWithTheClientsTextAndTellStandardError)
{
    struct Case {
        std::string tns;
        std::string connect;
        std::string message;
    };
    const Case cases[] = {
        {"LIVE", "PERFSTAT/wrong", "ORA-01017: invalid username/password; logon denied"},
        {"LIVE", "SCOTT/secret", "ORA-01017: invalid username/password; logon denied"},
        {"OTHER", "PERFSTAT/secret", kUnresolved},
        {"host:1521/orcl", "PERFSTAT/secret", kUnresolved}, // a name with '/' goes to the client too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tns + " " + c.connect);
        EXPECT_EQ(failureOf([&] { logon(c.tns, c.connect); }).message, c.message);
    }
    EXPECT_EQ(state->openSessions, 0);

    // The user name ignores case on the server; the session ends with the database.
    {
        auto db = logon("live", "perfstat/secret");
        EXPECT_EQ(state->openSessions, 1);
    }
    EXPECT_EQ(state->openSessions, 0);
}

TEST_F(OciDriver, AMissingOrForeignLibraryIsReportedAsSuchWithWhatWasTried)
{
    struct Case {
        std::string library;
        std::string reason; // the loader's own words, or the driver's
    };
    const Case cases[] = {
        {"/nonexistent/oracle/libclntsh.so",
         "/nonexistent/oracle/libclntsh.so: cannot open shared object file: No such file or directory"},
        {"libm.so.6", "not a usable Oracle client library (missing OCIEnvNlsCreate"},
        {"/nonexistent/instantclient_19_3", "SENNAVIK_OCI_LIBRARY /nonexistent/instantclient_19_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        const ScopedEnv library("SENNAVIK_OCI_LIBRARY", c.library);
        const Outcome o = failureOf([&] { logon(); });
        EXPECT_EQ(o.message.rfind("no Oracle client library could be loaded", 0), 0u) << o.message;
        EXPECT_EQ(o.message.find("ORA-12154"), std::string::npos);
        EXPECT_EQ(o.code, 0);
        // Where no repository file of the name was found is said too.
        for (const std::string& part : {c.reason, std::string("SENNAVIK_OCI_LIBRARY"), std::string("LD_LIBRARY_PATH"),
                                        std::string("is no local repository either (looked in:")})
            EXPECT_NE(o.message.find(part), std::string::npos) << o.message;
    }
}

TEST_F(OciDriver, ALocalRepositoryOfTheNameWinsOverTheClient)
{
    fixture::FixtureRepository repo;
    state->tns = repo.tnsName();
    state->password = "perfstat";
    auto db = logon(repo.tnsName(), "PERFSTAT/perfstat");
    EXPECT_EQ(state->openSessions, 0);
    EXPECT_TRUE(state->executed.empty());
}

} // namespace

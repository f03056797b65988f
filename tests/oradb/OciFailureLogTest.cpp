// A live Oracle's failures that come through no call of the client (a
// getter finding no row) name the connection in the error log as the
// client's own errors do, and those keep the one name they give themselves.
#include "tests/oradb/OciStandinFixture.h"

#include "platform/oradb/ErrorLog.h"

namespace {

using namespace ocitest;
using OciFailureLog = OciStandinTest;

TEST_F(OciFailureLog, AFailureOfNoCallNamesTheConnectionOnce)
{
    state->results = {table("FROM T", {{"N", 2, 22}}, {})};
    const auto db = logon("live", "perfstat/secret");
    const auto logged = [&](const char* member, const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << member << " did not fail";
        } catch (...) {
            // As a section's member logs its failure: with where its statements run.
            oradb::logFailure("Test", member, db->logWhere());
        }
    };
    logged("noRow", [&] { db->DbCreateDynaset("select n FROM T", oradb::ORADYN_DEFAULT_OPTIONS)->Fields("N"); });
    logged("missing", [&] { db->DbCreateDynaset("select n from NOWHERE", oradb::ORADYN_DEFAULT_OPTIONS); });
    const std::string log = logText();
    EXPECT_NE(log.find("(Test){noRow} OIP-04108: no current record (statement on 'live' as perfstat)\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("(Test){missing} ORA-00942: table or view does not exist (statement on 'live' as perfstat)\n"),
              std::string::npos)
        << log;
}

} // namespace

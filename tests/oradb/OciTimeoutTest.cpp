// The Oracle client driver never waits on the server without a bound: every
// call has a time-out, through the client's own call time-out where it has
// one and a watchdog's break where it has not, and every call that waits
// goes through the program's call runner.

#include "tests/oradb/OciStandinFixture.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/oradb/BlockingCall.h"
#include "platform/oradb/ErrorLog.h"
#include "tests/support/TestTime.h"

extern char** environ;

namespace {

using namespace ocitest;
using Clock = std::chrono::steady_clock;

using OciTimeout = OciStandinTest;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A statement (or "COMMIT") as the server ran it, and in which transaction.
struct Step {
    std::string executed;
    int transaction; // 0: outside one; else the order in which it began
};

// What the server ran from the from'th statement on.
void expectSteps(const StandinState& state, std::size_t from, const std::vector<Step>& expected)
{
    std::vector<std::pair<std::string, int>> seen;
    for (std::size_t i = from; i < state.executed.size(); ++i)
        seen.emplace_back(state.executed[i], state.executedTransaction[i]);
    std::vector<std::pair<std::string, int>> wanted;
    for (const Step& s : expected)
        wanted.emplace_back(s.executed, s.transaction);
    EXPECT_EQ(seen, wanted);
}

TEST_F(OciTimeout, AStatementThatOutlivesTheTimeOutFailsWithOraclesTextAndTheSessionGoesOn)
{
    struct Case {
        const char* name;
        int clientMajor;
        std::string message;
        int breaks; // OCIBreak only where the client has no call time-out
    };
    const Case cases[] = {
        {"19c client: its own call time-out", 19, "ORA-03156: OCI call timed out", 0},
        {"18c client: its own call time-out", 18, "ORA-03156: OCI call timed out", 0},
        {"12c client: the watchdog's break", 12, "ORA-01013: user requested cancel of current operation", 1},
        {"11g client: the watchdog's break", 11, "ORA-01013: user requested cancel of current operation", 1},
    };
    // The round trip that outlives it: the execute's, or a fetch's that goes
    // to the server once the rows the execute brought are read.
    std::vector<std::vector<std::optional<std::string>>> manyRows(1000, {std::string("1")});
    const char* const statements[] = {"select n FROM SLOW", "select n FROM SLOWFETCH"};
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.3");
    for (const Case& c : cases)
        for (const char* sql : statements) {
            SCOPED_TRACE(std::string(c.name) + ": " + sql);
            *state = StandinState{};
            state->clientVersion[0] = c.clientMajor;
            StandinResult slow = table("FROM SLOW", {{"N", 2, 22}}, {{"1"}});
            slow.sleepMs = 20000;
            StandinResult slowFetch = table("FROM SLOWFETCH", {{"N", 2, 22}}, manyRows);
            slowFetch.fetchSleepMs = 3000;
            state->results = {slowFetch, slow, table("FROM QUICK", {{"N", 2, 22}}, {{"2"}})};
            auto db = logon();
            const auto start = Clock::now();
            const Outcome o = failureOf([&] { db->DbCreateDynaset(sql, 28); });
            const double took = secondsSince(start);
            EXPECT_EQ(o.message, c.message);
            EXPECT_GE(took, 0.3);
            EXPECT_LT(took, testtime::pastTimeoutSeconds(0.3, 4.7)); // past it: 15 s, 20 s
            EXPECT_EQ(state->breaks, c.breaks);
            EXPECT_EQ(state->callTimeoutMs, c.clientMajor >= 18 ? 300u : 0u);
            EXPECT_EQ(state->resets, 0); // blocking calls: the client resets the session itself
            // The session is usable afterwards, and a quick statement is not broken.
            auto rs = db->DbCreateDynaset("select n FROM QUICK", 28);
            EXPECT_EQ(rs->Fields("N").value(), "2");
            EXPECT_EQ(state->breaks, c.breaks);
            EXPECT_EQ(state->openStatements, 0);
        }
}

// The time-out bounds each call, not a session or a series: statements that
// each take a little time (every round trip to the server does) but together
// far longer than the time-out all run, and a session left idle past it is
// not broken either (OCIBreak with no call running). Each round trip is a
// fiftieth of the time-out, so that a thread a loaded machine wakes late
// still ends its call well within it.
TEST_F(OciTimeout, QuickStatementsTogetherPastTheTimeOutAndAnIdleSessionAreNotBroken)
{
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.5");
    for (const int clientMajor : {19, 12}) {
        SCOPED_TRACE(clientMajor >= 18 ? "the client's own call time-out" : "the watchdog");
        *state = StandinState{};
        state->clientVersion[0] = clientMajor;
        state->roundTripMs = 10; // the execute's round trip brings both rows: 10 ms a statement
        state->results = {table("FROM QUICK", {{"N", 2, 22}}, {{"1"}, {"2"}})};
        auto db = logon();
        const auto start = Clock::now();
        int failed = 0;
        for (int i = 0; i < 110; ++i) {
            const Outcome o = failureOf([&] { EXPECT_EQ(db->DbCreateDynaset("select n FROM QUICK", 28)->RecordCount(), 2); });
            if (!o.message.empty() && failed++ == 0)
                ADD_FAILURE() << "statement " << i << ": " << o.message;
        }
        EXPECT_EQ(failed, 0);
        EXPECT_GE(secondsSince(start), 1.0); // twice the time-out
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        EXPECT_EQ(state->breaks, 0);
        EXPECT_EQ(state->idleBreaks, 0);
        EXPECT_EQ(failureOf([&] { db->DbCreateDynaset("select n FROM QUICK", 28); }).message, "");
    }
}

TEST_F(OciTimeout, TheTimeOutIsSixtySecondsUnlessTheEnvironmentSaysOtherwise)
{
    struct Case {
        std::optional<std::string> setting;
        unsigned ms;
    };
    const Case cases[] = {
        {std::nullopt, 60000}, {"", 60000}, {"120", 120000}, {"1.5", 1500}, {"abc", 60000}, {"-3", 60000},
        {"0", 0}, // waits for ever: no call time-out is set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(unset)"));
        const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", c.setting);
        state->callTimeoutMs = 0;
        auto db = logon();
        EXPECT_EQ(state->callTimeoutMs, c.ms);
    }
}

TEST_F(OciTimeout, ALogonThatOutlivesTheTimeOutFailsAndIsLoggedOffWhenItEnds)
{
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.5");
    state->logonSleepMs = 3000;
    const auto start = Clock::now();
    const Outcome o = failureOf([&] { logon(); });
    EXPECT_EQ(o.message, "ORA-12170: TNS:Connect timeout occurred");
    const double took = secondsSince(start);
    EXPECT_GE(took, 0.5);
    EXPECT_LT(took, testtime::pastTimeoutSeconds(0.5, 2.0));
    // The abandoned log-on finishes on its own (the session it opened then
    // ends) and leaves nothing behind.
    const auto inFlight = standin<OciStandinLogonsInFlightFn>("ociStandinLogonsInFlight");
    const auto unfreed = standin<OciStandinUnfreedFn>("ociStandinUnfreed");
    for (int i = 0; i < 1000 && (inFlight() > 0 || !unfreed().empty()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(inFlight(), 0);
    EXPECT_EQ(state->openSessions, 0);
    EXPECT_EQ(state->logonThreads.size(), 1u);
    EXPECT_EQ(state->logoffThreads, state->logonThreads); // ended by the thread that opened it
    EXPECT_EQ(unfreed(), std::vector<std::string>{});

    // A log-on within the time-out is not disturbed.
    state->logonSleepMs = 20;
    EXPECT_NO_THROW(logon());
}

// A log-on the time-out abandoned that then fails on its own thread: the
// TNS name unknown (the attach fails once its wait is over), or the password
// wrong once the server is attached (the session refused). Nobody hears of
// that failure, and its thread ends what it opened (the server detached, a
// round trip) and gives back every handle all the same, as one that
// succeeds does; the client then counts no log-on in flight.
TEST_F(OciTimeout, AnAbandonedLogOnThatThenFailsFreesEverything)
{
    struct Case {
        const char* what;
        const char* tns;
        const char* connect;
        int roundTrips; // the detach of the server it attached
    };
    const Case cases[] = {
        {"an unknown TNS name", "NOWHERE", "PERFSTAT/secret", 0},
        {"a wrong password after the attach", "LIVE", "PERFSTAT/wrong", 1},
    };
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.3");
    const auto inFlight = standin<OciStandinLogonsInFlightFn>("ociStandinLogonsInFlight");
    const auto unfreed = standin<OciStandinUnfreedFn>("ociStandinUnfreed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *state = StandinState{};
        state->logonSleepMs = 1000;
        const Outcome o = failureOf([&] { logon(c.tns, c.connect); });
        EXPECT_EQ(o.message, "ORA-12170: TNS:Connect timeout occurred");
        // Its thread fails 0.7 s after the caller gave up: wait for it, ten
        // seconds at most.
        for (int i = 0; i < 1000 && (inFlight() > 0 || !unfreed().empty()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(inFlight(), 0);
        EXPECT_EQ(unfreed(), std::vector<std::string>{});
        EXPECT_EQ(state->roundTrips, c.roundTrips);
        EXPECT_EQ(state->openSessions, 0);
        EXPECT_EQ(state->logonThreads.size(), 0u); // no session began
        EXPECT_EQ(state->violations, std::vector<std::string>{});
    }
}

TEST_F(OciTimeout, EveryCallThatWaitsOnTheServerGoesThroughTheRunner)
{
    StandinResult rows = table("FROM T", {{"N", 2, 22}}, {{"1"}, {"2"}});
    state->results = {rows};
    std::atomic<int> handed{0};
    // The program's runner runs calls on a worker thread: so does this one.
    oradb::setCallRunner([&](const oradb::BlockingCall& call) {
        ++handed;
        std::thread worker(call);
        worker.join();
    });
    struct Restore {
        ~Restore() { oradb::setCallRunner({}); }
    } restore;
    {
        auto db = logon();
        EXPECT_EQ(handed, 1); // the log-on, its session set-up with it
        {
            const oradb::ReadScope read(db);
            EXPECT_EQ(handed, 2);
            EXPECT_EQ(db->DbCreateDynaset("select n FROM T", 28)->RecordCount(), 2);
            EXPECT_EQ(handed, 3);
        }
        EXPECT_EQ(handed, 4); // the read transaction's end
        // A failure on the worker reaches the caller as the client's error.
        EXPECT_EQ(failureOf([&] { db->DbCreateDynaset("select n from NOWHERE", 28); }).message,
                  "ORA-00942: table or view does not exist");
        EXPECT_EQ(handed, 5);
    }
    EXPECT_EQ(handed, 6); // the log-off
    EXPECT_EQ(state->openSessions, 0);
}

// The log line of a failed log-on or statement: Oracle's text, the TNS name
// and user it ran as, and the call time-out when that ended it. A connection
// the client closed at the time-out fails the next statement at once with
// the client's text, instead of sending it into the dead connection to wait
// out another time-out.
TEST_F(OciTimeout, TheLogNamesTheConnectionAndTheTimeOutAndAClosedConnectionFailsAtOnce)
{
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.3");
    const auto logged = [&](const char* member, const std::function<void()>& call) {
        try {
            call();
        } catch (...) {
            oradb::logFailure("Test", member);
            return logText();
        }
        ADD_FAILURE() << member << " did not fail";
        return std::string();
    };
    {
        const std::string log = logged("logon", [&] { logon("LIVE", "SCOTT/secret"); });
        EXPECT_NE(log.find("(Test){logon} ORA-01017: invalid username/password; logon denied (logon to 'LIVE' as "
                           "SCOTT)\n"),
                  std::string::npos)
            << log;
        state->results = {table("FROM T", {{"N", 2, 22}}, {{"1"}})};
        auto db = logon("live", "perfstat/secret");
        const std::string quick = logged("missing", [&] { db->DbCreateDynaset("select n from NOWHERE", 28); });
        EXPECT_NE(quick.find("(Test){missing} ORA-00942: table or view does not exist (statement on 'live' as "
                             "perfstat)\n"),
                  std::string::npos)
            << quick;
    }

    struct Case {
        const char* name;
        int clientMajor;
        std::string closesWith; // the client closes the connection at the time-out with this text
        std::string failure;
    };
    const Case cases[] = {
        {"19c client, the connection kept", 19, "", "ORA-03156: OCI call timed out"},
        {"19c client, the connection closed", 19, "ORA-03113: end-of-file on communication channel",
         "ORA-03113: end-of-file on communication channel"},
        {"11g client, the connection kept", 11, "", "ORA-01013: user requested cancel of current operation"},
        {"11g client, the connection closed", 11, "ORA-03135: connection lost contact",
         "ORA-03135: connection lost contact"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *state = StandinState{};
        state->clientVersion[0] = c.clientMajor;
        state->timeoutClosesWith = c.closesWith;
        StandinResult slow = table("FROM SLOW", {{"N", 2, 22}}, {{"1"}});
        slow.sleepMs = 20000;
        state->results = {slow, table("FROM QUICK", {{"N", 2, 22}}, {{"2"}})};
        auto db = logon();
        const std::string log = logged(c.name, [&] { db->DbCreateDynaset("select n FROM SLOW", 28); });
        EXPECT_NE(log.find(std::string("(Test){") + c.name + "} " + c.failure
                           + " (the call time-out of 0.3 s (SENNAVIK_CALL_TIMEOUT) passed; statement on 'LIVE' as "
                             "PERFSTAT)\n"),
                  std::string::npos)
            << log;

        const std::size_t executed = state->executed.size();
        const auto start = Clock::now();
        const Outcome next = failureOf([&] { db->DbCreateDynaset("select n FROM QUICK", 28); });
        if (c.closesWith.empty()) {
            EXPECT_EQ(next.message, "");
            // The time-out was the last statement's: a later error is not one.
            const std::string member = std::string(c.name) + ", later";
            const std::string later = logged(member.c_str(), [&] { db->DbCreateDynaset("select n from NOWHERE", 28); });
            EXPECT_NE(later.find("(Test){" + member + "} ORA-00942: table or view does not exist (statement on 'LIVE' "
                                 "as PERFSTAT)\n"),
                      std::string::npos)
                << later;
        } else {
            EXPECT_EQ(next.message, c.failure);
            EXPECT_LT(secondsSince(start), 2.0); // at once, not once TCP gives up
            EXPECT_EQ(state->executed.size(), executed);
            EXPECT_EQ(state->callsOnClosed, std::vector<std::string>{});
        }
    }
}

// A read transaction whose statement ended with the connection closed by
// the client ends without sending its COMMIT into that connection: the log
// keeps why it closed (the client itself would only answer "not connected").
// The log-off then frees what the session held.
TEST_F(OciTimeout, AReadTransactionOnAConnectionTheClientClosedEndsWithoutACall)
{
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.3");
    struct Case {
        int clientMajor;
        std::string closesWith;
    };
    const Case cases[] = {
        {19, "ORA-03113: end-of-file on communication channel"},
        {11, "ORA-03135: connection lost contact"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientMajor);
        *state = StandinState{};
        state->clientVersion[0] = c.clientMajor;
        state->timeoutClosesWith = c.closesWith;
        StandinResult slow = table("FROM SLOW", {{"N", 2, 22}}, {{"1"}});
        slow.sleepMs = 20000;
        state->results = {slow};
        {
            auto db = logon();
            {
                const oradb::ReadScope read(db);
                EXPECT_EQ(failureOf([&] { db->DbCreateDynaset("select n FROM SLOW", 28); }).message, c.closesWith);
            }
            EXPECT_EQ(state->callsOnClosed, std::vector<std::string>{});
            EXPECT_EQ(std::count(state->executed.begin(), state->executed.end(), "COMMIT"), 0);
            const std::string log = logText();
            EXPECT_NE(log.find("read-only transaction on 'LIVE' as PERFSTAT not ended: " + c.closesWith),
                      std::string::npos)
                << log;
        }
        EXPECT_EQ(state->openSessions, 0);
        EXPECT_EQ(state->violations, std::vector<std::string>{});
    }
}

// Closing the window logs off, a round trip like any other: over a network
// that has gone dead it is ended by the time-out (the client's own, or the
// watchdog's break on an older client), not left to wait until TCP gives up.
// A statement there fails at the time-out first.
TEST_F(OciTimeout, ALogOffOverADeadNetworkEndsAtTheTimeOut)
{
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.3");
    for (const int clientMajor : {19, 11}) {
        SCOPED_TRACE(clientMajor);
        *state = StandinState{};
        state->clientVersion[0] = clientMajor;
        state->results = {table("FROM T", {{"N", 2, 22}}, {{"1"}})};
        auto db = logon();
        EXPECT_EQ(db->DbCreateDynaset("select n FROM T", 28)->RecordCount(), 1);
        state->deadNetwork = true;
        auto start = Clock::now();
        EXPECT_EQ(failureOf([&] { db->DbCreateDynaset("select n FROM T", 28); }).message,
                  clientMajor >= 18 ? "ORA-03156: OCI call timed out"
                                    : "ORA-01013: user requested cancel of current operation");
        // Past the time-out, TCP gives up after 10 s: the room stays below.
        EXPECT_LT(secondsSince(start), testtime::pastTimeoutSeconds(0.3, 2.7));
        const int roundTrips = state->roundTrips;
        start = Clock::now();
        db.reset();
        const double took = secondsSince(start);
        EXPECT_GE(took, 0.3);
        EXPECT_LT(took, testtime::pastTimeoutSeconds(0.6, 2.4)); // two round trips
        EXPECT_EQ(state->roundTrips, roundTrips + 2); // the session's end and the detach went out
        EXPECT_EQ(state->openSessions, 0);
        EXPECT_EQ(state->violations, std::vector<std::string>{});
    }
}

// A read transaction whose COMMIT the time-out broke, the connection kept:
// the server still holds the transaction. It is committed before anything
// else reads, so that no later query runs inside it (reading its old
// snapshot, with every SET TRANSACTION refused), whether a statement or a
// read scope comes next. While that COMMIT fails too, statements fail with
// its error rather than read inside the old transaction.
TEST_F(OciTimeout, AReadTransactionWhoseCommitTheTimeOutBrokeIsEndedBeforeAnythingReads)
{
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.3");
    const std::string quick = "select n FROM T";
    const std::string set = "SET TRANSACTION READ ONLY";
    struct Case {
        const char* name;
        bool scopeFirst;
        std::vector<Step> expected; // after the scope whose COMMIT broke
    };
    const Case cases[] = {
        {"a statement first", false, {{"COMMIT", 1}, {quick, 0}, {set, 0}, {quick, 2}, {"COMMIT", 2}}},
        {"a read scope first", true, {{"COMMIT", 1}, {set, 0}, {quick, 2}, {"COMMIT", 2}, {quick, 0}}},
    };
    for (const int clientMajor : {19, 11})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(clientMajor) + ": " + c.name);
            *state = StandinState{};
            state->clientVersion[0] = clientMajor;
            state->results = {table("FROM T", {{"N", 2, 22}}, {{"1"}})};
            auto db = logon();
            const std::string broken = clientMajor >= 18 ? "ORA-03156: OCI call timed out"
                                                         : "ORA-01013: user requested cancel of current operation";
            state->commitSleepMs = 600;
            {
                const oradb::ReadScope read(db);
                EXPECT_EQ(db->DbCreateDynaset(quick, 28)->RecordCount(), 1);
            }
            EXPECT_NE(logText().find("read-only transaction on 'LIVE' as PERFSTAT not ended: " + broken),
                      std::string::npos);
            // Its COMMIT breaks again: the statement fails, not reading in it.
            std::size_t before = state->executed.size();
            EXPECT_EQ(failureOf([&] { db->DbCreateDynaset(quick, 28); }).message, broken);
            EXPECT_EQ(state->executed.size(), before);

            state->commitSleepMs = 0;
            before = state->executed.size();
            const auto read = [&] { EXPECT_EQ(db->DbCreateDynaset(quick, 28)->RecordCount(), 1); };
            const auto scope = [&] {
                const oradb::ReadScope inScope(db);
                read();
            };
            if (c.scopeFirst) {
                scope();
                read();
            } else {
                read();
                scope();
            }
            expectSteps(*state, before, c.expected);
            EXPECT_EQ(logText().find("ORA-01453"), std::string::npos) << logText();
        }
}

// A break that comes as a log-off returns finds its service context still
// there: the handles are freed only once the watchdog that breaks calls on
// them has stopped, never inside the call it guards. First a client whose
// log-off takes past the time-out to tear down once its round trip is back
// (the watchdog's break comes then, unless on a loaded machine it wakes
// only once the teardown is over: such a log-off is made again); then
// log-offs whose round trips end around the time-out again and again. The
// stand-in records a call on a freed handle as a breach. A log-on that the
// short time-out ends on a loaded machine (the log-on's thread or its ALTER
// SESSION not done within 0.05 s or 3 ms) is just tried again: only the
// log-offs of the log-ons that went through are counted.
TEST_F(OciTimeout, ALogOffEndingAsTheTimeOutPassesNeverBreaksAFreedHandle)
{
    state->clientVersion[0] = 11; // the watchdog's break
    const auto timedOut = [](const Outcome& o) {
        return o.message == "ORA-12170: TNS:Connect timeout occurred"
               || o.message == "ORA-01013: user requested cancel of current operation";
    };
    {
        const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.05");
        state->logoffTeardownMs = 100;
        // Three log-offs the watchdog broke (one whose watchdog woke only
        // once the teardown was over, on a loaded machine, is made again).
        int broken = 0;
        for (int tries = 0; broken < 3 && tries < 50; ++tries) {
            std::shared_ptr<oradb::OraDatabase> db;
            const Outcome o = failureOf([&] { db = logon(); });
            if (timedOut(o))
                continue;
            ASSERT_EQ(o.message, "");
            const int breaks = state->breaks + state->idleBreaks;
            db.reset();
            if (state->breaks + state->idleBreaks > breaks)
                ++broken;
        }
        EXPECT_EQ(broken, 3);
        EXPECT_EQ(state->violations, std::vector<std::string>{});
        state->logoffTeardownMs = 0;
    }
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.003");
    state->logoffMicros[0] = 2000;
    state->logoffMicros[1] = 4000;
    const int breaks = state->breaks;
    // A thousand log-offs, or as many as four seconds allow on a loaded
    // machine or under a sanitizer (where each log-on's hand-offs between
    // threads wait longest, and more log-ons meet the short time-out), but
    // never fewer than twenty nor before the time-out has ended one (a
    // minute at most).
    int loggedOff = 0;
    const auto enough = [&] { return loggedOff >= 20 && state->breaks > breaks; };
    for (const auto start = Clock::now();
         loggedOff < 1000 && (secondsSince(start) < 4.0 || !enough()) && secondsSince(start) < 60.0;) {
        std::shared_ptr<oradb::OraDatabase> db;
        if (const Outcome o = failureOf([&] { db = logon(); }); !o.message.empty()) {
            ASSERT_TRUE(timedOut(o)) << o.message;
            continue;
        }
        db.reset();
        ++loggedOff;
    }
    EXPECT_GE(loggedOff, 20);
    EXPECT_GT(state->breaks, breaks); // the time-out did end log-offs
    EXPECT_EQ(state->violations, std::vector<std::string>{});
}

// A read scope's SET TRANSACTION or COMMIT that the server ran but whose
// reply came after the time-out: the transaction is begun (or already
// committed) although the call failed. Whichever it was, no later statement
// reads inside it: it is committed before anything else reads, and the next
// read scope begins a transaction of its own.
TEST_F(OciTimeout, ASetTransactionOrCommitWhoseReplyCameLateLeavesNoStatementInAnOldTransaction)
{
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.3");
    const std::string quick = "select n FROM T";
    const std::string set = "SET TRANSACTION READ ONLY";
    struct Case {
        const char* late;
        std::vector<Step> expected; // from the scope whose call's reply came late
    };
    const Case cases[] = {
        {"SET TRANSACTION",
         {{set, 0}, {"COMMIT", 1}, {quick, 0}, {quick, 0}, {set, 0}, {quick, 2}, {"COMMIT", 2}, {quick, 0}}},
        {"COMMIT",
         {{set, 0}, {quick, 1}, {"COMMIT", 1}, {"COMMIT", 0}, {quick, 0}, {set, 0}, {quick, 2}, {"COMMIT", 2},
          {quick, 0}}},
    };
    for (const int clientMajor : {19, 11})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(clientMajor) + ": a late " + c.late);
            *state = StandinState{};
            state->clientVersion[0] = clientMajor;
            state->results = {table("FROM T", {{"N", 2, 22}}, {{"1"}})};
            auto db = logon();
            const std::size_t before = state->executed.size();
            const auto read = [&] { EXPECT_EQ(db->DbCreateDynaset(quick, 28)->RecordCount(), 1); };
            const bool lateSet = std::string(c.late) == "SET TRANSACTION";
            {
                state->lateReplyMs = lateSet ? 600 : 0;
                const oradb::ReadScope scope(db);
                state->lateReplyMs = lateSet ? 0 : 600;
                read();
                if (lateSet)
                    read();
            }
            state->lateReplyMs = 0;
            if (!lateSet)
                read();
            {
                const oradb::ReadScope scope(db);
                read();
            }
            read();
            expectSteps(*state, before, c.expected);
            const std::string log = logText();
            EXPECT_NE(log.find(std::string("read-only transaction on 'LIVE' as PERFSTAT not ")
                               + (lateSet ? "begun" : "ended")),
                      std::string::npos)
                << log;
            EXPECT_EQ(log.find("ORA-01453"), std::string::npos) << log;
        }
}

// A log-on the server refuses once the client has attached (a wrong
// password), over a network that then dies: the refusal's detach is a round
// trip like any other, ended at the time-out rather than when TCP gives up.
TEST_F(OciTimeout, ALogOnRefusedAfterTheAttachDetachesWithinTheTimeOut)
{
    const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.3");
    for (const int clientMajor : {19, 11}) {
        SCOPED_TRACE(clientMajor);
        *state = StandinState{};
        state->clientVersion[0] = clientMajor;
        state->deadNetwork = true; // the attach is made; every round trip after it hangs
        const auto start = Clock::now();
        const Outcome o = failureOf([&] { logon("LIVE", "PERFSTAT/wrong"); });
        const double took = secondsSince(start);
        EXPECT_EQ(o.message, "ORA-01017: invalid username/password; logon denied");
        EXPECT_GE(took, 0.3);
        EXPECT_LT(took, testtime::pastTimeoutSeconds(0.3, 2.7)); // past it, TCP gives up after 10 s
        EXPECT_EQ(state->roundTrips, 1); // the detach went out
        EXPECT_EQ(state->openSessions, 0);
        EXPECT_EQ(standin<OciStandinUnfreedFn>("ociStandinUnfreed")(), std::vector<std::string>{});
    }
}

// In the child of QuittingWhileAnAbandonedLogOnStillRunsEndsCleanly, as the
// program goes: a log-on, which loads the client (nothing here loads it
// first, so the exit's handlers stand in the program's order), then one the
// time-out abandons while the client still attaches for
// SENNAVIK_QUIT_LOGON_MS, and which then fails when SENNAVIK_QUIT_LOGON_FAILS
// says so ("tns": an unknown TNS name; "password": a wrong password, refused
// once the server is attached). Then a line to standard output, a pipe (kept
// in its buffer until the exit flushes it), with the moment it quits, and
// the exit with status 7.
TEST(OciQuitChild, DISABLED_QuitsWhileALogOnIsAbandoned)
{
    const char* logonMs = std::getenv("SENNAVIK_QUIT_LOGON_MS");
    if (!logonMs)
        GTEST_SKIP() << "run by OciTimeout.QuittingWhileAnAbandonedLogOnStillRunsEndsCleanly in a child process";
    const auto quitWith = [](const std::string& why) {
        std::fprintf(stderr, "child: %s\n", why.c_str());
        std::_Exit(1);
    };
    oradb::setRepositoryFolders({fs::temp_directory_path() / "sennavik-no-repositories"});
    const auto logOn = [](const std::string& tns, const std::string& connect) {
        return oradb::OraSession().OpenDatabase(tns, connect, oradb::ORADB_DEFAULT);
    };
    const char* failsSetting = std::getenv("SENNAVIK_QUIT_LOGON_FAILS");
    const std::string fails = failsSetting ? failsSetting : "";
    std::shared_ptr<oradb::OraDatabase> first;
    if (const Outcome o = failureOf([&] { first = logOn("LIVE", "PERFSTAT/secret"); }); !o.message.empty())
        quitWith("the first log-on failed: " + o.message);
    void* client = dlopen(SENNAVIK_OCI_STANDIN, RTLD_NOW | RTLD_NOLOAD);
    if (!client)
        quitWith("the log-on did not load the stand-in client");
    StandinState* state = reinterpret_cast<OciStandinStateFn>(dlsym(client, "ociStandinState"))();
    first.reset();
    state->logonSleepMs = std::atoi(logonMs);
    state->logoffTeardownMs = 20;
    const Outcome o = failureOf([&] {
        logOn(fails == "tns" ? "NOWHERE" : "LIVE", fails == "password" ? "PERFSTAT/wrong" : "PERFSTAT/secret");
    });
    if (o.message != "ORA-12170: TNS:Connect timeout occurred")
        quitWith("the abandoned log-on: " + o.message);
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
    std::printf("quitting at %lld\n", static_cast<long long>(now.count()));
    std::exit(7);
}

// How the child quit: its status, what reached its standard output (a pipe)
// and error, and how long its exit took (from the moment it wrote).
struct Quit {
    int status = -1;
    std::string out;
    std::string err;
    std::optional<double> exitSeconds; // none when the line never came
};

Quit runQuittingChild(int logonMs, const char* fails, const fs::path& scratch)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back("SENNAVIK_QUIT_LOGON_MS=" + std::to_string(logonMs));
    if (fails)
        env.push_back(std::string("SENNAVIK_QUIT_LOGON_FAILS=") + fails);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=OciQuitChild.DISABLED_QuitsWhileALogOnIsAbandoned";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};
    fs::create_directories(scratch);
    const fs::path errFile = scratch / "quit.err";
    int out[2];
    Quit quit;
    if (pipe2(out, O_CLOEXEC) != 0)
        return quit;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buffer[4096];
    for (ssize_t n; started && (n = read(out[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            quit.out.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    close(out[0]);
    int status = 0;
    if (started && waitpid(pid, &status, 0) == pid)
        quit.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto ended = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
    if (const auto at = quit.out.find("quitting at "); at != std::string::npos)
        quit.exitSeconds = static_cast<double>(ended.count() - std::atoll(quit.out.c_str() + at + 12)) / 1e9;
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    quit.err = s.str();
    return quit;
}

// The program quits while a log-on abandoned at the time-out is still inside
// the client, with nothing else waiting for it: one that ends (opening its
// session, then ending it) within the time-out the exit waits, one still
// attaching past it, one past the two seconds the exit waits at most under
// a longer time-out, and ones that fail while the exit waits (an unknown TNS
// name, a wrong password once attached). Each in a process of its own that
// loads the client as the program does. The process ends with its own
// status and what it wrote (its output a pipe, flushed only at the exit),
// with no call into a client torn down under it and nothing of the client
// left unfreed at its teardown (the stand-in's breach, status 3). The exit
// waits the call time-out when that is shorter than the cap, and no longer
// than a failing log-on takes to end.
TEST_F(OciTimeout, QuittingWhileAnAbandonedLogOnStillRunsEndsCleanly)
{
    struct Case {
        const char* moment;
        const char* timeout;
        int logonSleepMs;
        const char* fails;     // the abandoned log-on fails so once its attach has waited (none: it would succeed)
        const char* outwaited; // the exit's wait ends first, after this: the process ends without the teardown
        double exitAtLeast, exitAtMost; // the exit's time, in seconds (0: not timed)
    };
    // The exit begins as the caller gives up, at the time-out. Under 0.3 s
    // it waits 0.3 s, far from the cap of 2 s. The cap's case waits for the
    // whole time-out of 10 s at the log-on; its exit takes the cap of 2 s,
    // well under the 10 s it would take uncapped whatever the load. The
    // failing log-ons end 0.3 s into an exit that would wait 2 s for them.
    // Each bound from above leaves a busy machine room (more under the
    // sanitizers) below what the exit takes when it waits wrongly.
    const Case cases[] = {
        {"ending within the time-out the exit waits", "0.5", 700, nullptr, nullptr, 0, 0},
        {"still attaching past it", "0.3", 4000, nullptr, "after 0.3 s", 0.3, testtime::pastTimeoutSeconds(0.3, 1.2)},
        {"still attaching past the exit's cap, under a time-out of 10 s", "10", 60000, nullptr, "after 2 s", 2.0,
         testtime::pastTimeoutSeconds(2.0, 4.0)},
        {"failing while the exit waits: an unknown TNS name", "2", 2300, "tns", nullptr, 0,
         testtime::pastTimeoutSeconds(0.3, 1.2)},
        {"failing while the exit waits: a wrong password", "2", 2300, "password", nullptr, 0,
         testtime::pastTimeoutSeconds(0.3, 1.2)},
    };
    const std::string outwaited = "exit with 1 abandoned log-on(s) still inside the Oracle client ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        const ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", c.timeout);
        const Quit quit = runQuittingChild(c.logonSleepMs, c.fails, m_root / "quit");
        EXPECT_EQ(quit.status, 7) << quit.err;
        EXPECT_EQ(quit.err.find("breach"), std::string::npos) << quit.err;
        EXPECT_EQ(quit.err.find(outwaited) != std::string::npos, c.outwaited != nullptr) << quit.err;
        if (c.outwaited) {
            EXPECT_NE(quit.err.find(outwaited + c.outwaited), std::string::npos) << quit.err;
        }
        ASSERT_TRUE(quit.exitSeconds.has_value()) << "standard output: " << quit.out << "\n" << quit.err;
        if (c.exitAtMost > 0) {
            EXPECT_LT(*quit.exitSeconds, c.exitAtMost);
            EXPECT_GE(*quit.exitSeconds, c.exitAtLeast); // it did wait, as long as it should
        }
    }
}

} // namespace

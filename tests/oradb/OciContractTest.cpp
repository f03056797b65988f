// The stand-in client holds the Oracle client driver to the OCI contract:
// each misuse below is one a driver could make (most of them were once
// planted in this driver and went unnoticed), called on the stand-in
// directly, and each is answered as the documented interface answers it (a
// wrong handle with OCI_INVALID_HANDLE) or made visible (a breach recorded, a
// freed descriptor poisoned, a cut value flagged).

#include "tests/oradb/OciStandinFixture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "platform/oradb/OciApi.h"

namespace {

using namespace ocitest;
using namespace oci;

// The entry points, from the stand-in the driver loads.
class OciContract : public OciStandinTest {
protected:
    // The base SetUp runs first, so state and standin<> are used only after it. Each entry point
    // is then looked up by its OCI export name.
    void SetUp() override
    {
        OciStandinTest::SetUp();
        envNlsCreate = standin<OCIEnvNlsCreate_t>("OCIEnvNlsCreate");
        envCreate = standin<OCIEnvCreate_t>("OCIEnvCreate");
        handleAlloc = standin<OCIHandleAlloc_t>("OCIHandleAlloc");
        handleFree = standin<OCIHandleFree_t>("OCIHandleFree");
        descriptorFree = standin<OCIDescriptorFree_t>("OCIDescriptorFree");
        logon2 = standin<OCILogon2_t>("OCILogon2");
        logoff = standin<OCILogoff_t>("OCILogoff");
        prepare2 = standin<OCIStmtPrepare2_t>("OCIStmtPrepare2");
        release = standin<OCIStmtRelease_t>("OCIStmtRelease");
        bindByName = standin<OCIBindByName_t>("OCIBindByName");
        defineByPos = standin<OCIDefineByPos_t>("OCIDefineByPos");
        execute = standin<OCIStmtExecute_t>("OCIStmtExecute");
        fetch = standin<OCIStmtFetch2_t>("OCIStmtFetch2");
        paramGet = standin<OCIParamGet_t>("OCIParamGet");
        attrGet = standin<OCIAttrGet_t>("OCIAttrGet");
        attrSet = standin<OCIAttrSet_t>("OCIAttrSet");
        errorGet = standin<OCIErrorGet_t>("OCIErrorGet");
        breakCall = standin<OCIBreak_t>("OCIBreak");
        // A null pointer fails here with a fatal assertion, and gtest then runs no test body.
        ASSERT_TRUE(breakCall);
        ASSERT_TRUE(envNlsCreate && envCreate && handleAlloc && handleFree && descriptorFree && logon2 && logoff
                    && prepare2 && release && bindByName && defineByPos && execute && fetch && paramGet && attrGet
                    && attrSet && errorGet);
    }
    void TearDown() override
    {
        // Each case breaches the contract on purpose: the breaches were
        // checked by the case itself.
        state->violations.clear();
        // The list is emptied before the base TearDown runs, so that TearDown sees no violations.
        OciStandinTest::TearDown();
    }

    // An environment (AL32UTF8 unless told), an error handle and a session.
    void open(bool exactText = true)
    {
        // Passing OCI_AL32UTF8 as both the character set and the national character set is what
        // the text test calls exact. The other branch, OCIEnvCreate, names neither and leaves them
        // to the environment.
        if (exactText)
            ASSERT_EQ(envNlsCreate(&env, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0, nullptr, OCI_AL32UTF8,
                                   OCI_AL32UTF8),
                      OCI_SUCCESS);
        else
            ASSERT_EQ(envCreate(&env, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0, nullptr), OCI_SUCCESS);
        // This error handle is allocated from env. Every later call in the cases passes it as err,
        // and lastError reads only this handle.
        ASSERT_EQ(handleAlloc(env, &err, OCI_HTYPE_ERROR, 0, nullptr), OCI_SUCCESS);
        // 8, 6 and 4 are the byte lengths of "PERFSTAT", "secret" and "LIVE". The logon opens with
        // the statement cache, which prepare and the cache cases rely on. It must answer
        // OCI_SUCCESS_WITH_INFO whenever state->logonWarning is set before open, and OCI_SUCCESS
        // otherwise.
        ASSERT_EQ(logon2(env, err, &svc, text("PERFSTAT"), 8, text("secret"), 6, text("LIVE"), 4,
                         OCI_LOGON2_STMTCACHE),
                  state->logonWarning.empty() ? OCI_SUCCESS : OCI_SUCCESS_WITH_INFO);
    }
    // The order matters: log off, then free the error handle, then the environment. Freeing the
    // environment while the session is still open is refused with OCI_ERROR, as the case at 378
    // shows.
    void close()
    {
        EXPECT_EQ(logoff(svc, err), OCI_SUCCESS);
        EXPECT_EQ(handleFree(err, OCI_HTYPE_ERROR), OCI_SUCCESS);
        EXPECT_EQ(handleFree(env, OCI_HTYPE_ENV), OCI_SUCCESS);
    }
    // No key is given (nullptr, 0), so the cache matches the statement by its text; a second
    // prepare of the same text hands back the same handle, as checked at 473. A failed prepare is
    // only an EXPECT, so the caller still gets whatever prepare2 left in stmt.
    void* prepare(const std::string& sql)
    {
        void* stmt = nullptr;
        EXPECT_EQ(prepare2(svc, &stmt, err, text(sql.c_str()), static_cast<ub4>(sql.size()), nullptr, 0,
                           OCI_NTV_SYNTAX, OCI_DEFAULT),
                  OCI_SUCCESS);
        return stmt;
    }
    // Reads record 1 of the member err into a zeroed 512-byte buffer and discards the error code.
    // It trims trailing newlines so callers can compare against bare ORA- text.
    std::string lastError()
    {
        sb4 code = 0;
        OraText buf[512] = {0};
        errorGet(err, 1, nullptr, &code, buf, sizeof buf, OCI_HTYPE_ERROR);
        std::string t(reinterpret_cast<const char*>(buf));
        while (!t.empty() && t.back() == '\n')
            t.pop_back();
        return t;
    }
    // Only reinterprets the pointer, so the string must outlive the call it is passed to.
    static const OraText* text(const char* s) { return reinterpret_cast<const OraText*>(s); }

    // Runs a statement that sleeps for ever on a thread of its own and breaks
    // it from this one with breakErr, again and again until it has ended (the
    // first breaks may come before it runs); the execute's return code.
    sword breakSlowStatement(void* breakErr)
    {
        // sleepMs of 60000 keeps the execute running for a minute unless a break ends it sooner.
        StandinResult slow = table("FROM SLOW", {{"N", 2, 22}}, {{"1"}});
        slow.sleepMs = 60000;
        // Pushed into state->results before the prepare, alongside the table each case already
        // holds.
        state->results.push_back(slow);
        void* stmt = prepare("select n FROM SLOW");
        // ended is atomic because the running thread writes it while this thread polls it. rc is
        // read only after join, which orders it after the runner's write.
        std::atomic<bool> ended{false};
        sword rc = OCI_SUCCESS;
        std::thread running([&] {
            rc = execute(svc, stmt, err, 0, 0, nullptr, nullptr, OCI_DEFAULT);
            ended = true;
        });
        // A break sent before the execute has started finds no call and breaks nothing (see the
        // idle-break case). That is why this loop keeps breaking every 5 ms until the execute has
        // ended.
        while (!ended) {
            EXPECT_EQ(breakCall(svc, breakErr), OCI_SUCCESS);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Joined before release, so the statement is never given back while the execute still
        // holds it.
        running.join();
        EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
        return rc;
    }

    // Each pointer is filled in SetUp and stays null until then.
    OCIEnvNlsCreate_t envNlsCreate = nullptr;
    OCIEnvCreate_t envCreate = nullptr;
    OCIHandleAlloc_t handleAlloc = nullptr;
    OCIHandleFree_t handleFree = nullptr;
    OCIDescriptorFree_t descriptorFree = nullptr;
    OCILogon2_t logon2 = nullptr;
    OCILogoff_t logoff = nullptr;
    OCIStmtPrepare2_t prepare2 = nullptr;
    OCIStmtRelease_t release = nullptr;
    OCIBindByName_t bindByName = nullptr;
    OCIDefineByPos_t defineByPos = nullptr;
    OCIStmtExecute_t execute = nullptr;
    OCIStmtFetch2_t fetch = nullptr;
    OCIParamGet_t paramGet = nullptr;
    OCIAttrGet_t attrGet = nullptr;
    OCIAttrSet_t attrSet = nullptr;
    OCIErrorGet_t errorGet = nullptr;
    OCIBreak_t breakCall = nullptr;
    // These three are set by open and given back by close. Each loop iteration opens and closes
    // its own.
    void* env = nullptr;
    void* err = nullptr;
    void* svc = nullptr;
};

// Five kanji: ten bytes in a Shift-JIS database (VARCHAR2(10)), fifteen in UTF-8.
const std::string kKanji = "\xe5\xbe\x85\xe6\xa9\x9f\xe3\x82\xa4\xe3\x83\x99\xe3\x83\xb3"; // 待機イベン
// Each case starts from a fresh state with the T table and a new session. Afterwards, whether any
// violation was recorded must match its breach flag.
TEST_F(OciContract, EachMisuseOfTheInterfaceIsRefusedOrShows)
{
    state->results.push_back(table("FROM T", {{"EVENT", 1, 10}}, {{kKanji}}));
    struct Case {
        const char* misuse;
        bool breach; // noted as a breach of the contract (the rest OCI answers as errors of its own)
        std::function<void()> check;
    };
    const Case cases[] = {
        {"the environment handle given as the error handle to OCIStmtPrepare2", true,
         [&] {
             void* stmt = nullptr;
             // 15 is the length of "select 1 FROM T". The wrong handle is refused and recorded as
             // exactly one violation.
             EXPECT_EQ(prepare2(svc, &stmt, env, text("select 1 FROM T"), 15, nullptr, 0, OCI_NTV_SYNTAX,
                                OCI_DEFAULT),
                       OCI_INVALID_HANDLE);
             EXPECT_EQ(state->violations, std::vector<std::string>{"OCIStmtPrepare2: the error handle is an "
                                                                   "environment handle, not an error handle"});
         }},
        {"the environment handle given as the service context to OCIStmtExecute", true,
         [&] {
             void* stmt = prepare("select event FROM T");
             EXPECT_EQ(execute(env, stmt, err, 0, 0, nullptr, nullptr, OCI_DEFAULT), OCI_INVALID_HANDLE);
             // The release uses the right handles, so the only violation is the wrong service
             // context.
             EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
             EXPECT_EQ(state->violations, std::vector<std::string>{"OCIStmtExecute: the service context is an "
                                                                   "environment handle, not a service context "
                                                                   "handle"});
         }},
        {"the prefetch count (a ub4) given as 2 bytes", true,
         [&] {
             void* stmt = prepare("select event FROM T");
             ub2 rows = 200;
             // The prefetch attribute is a ub4, so a 2-byte size is refused with ORA-24315 and the
             // prefetch count is not set. The 4-byte call that follows stores 200.
             EXPECT_EQ(attrSet(stmt, OCI_HTYPE_STMT, &rows, sizeof rows, OCI_ATTR_PREFETCH_ROWS, err), OCI_ERROR);
             EXPECT_EQ(lastError(), "ORA-24315: illegal attribute type");
             ub4 wide = 200;
             EXPECT_EQ(attrSet(stmt, OCI_HTYPE_STMT, &wide, sizeof wide, OCI_ATTR_PREFETCH_ROWS, err), OCI_SUCCESS);
             EXPECT_EQ(state->prefetchRows, 200u);
             EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
         }},
        {"a column name read after its parameter descriptor was freed", true,
         [&] {
             void* stmt = prepare("select event FROM T");
             ASSERT_EQ(execute(svc, stmt, err, 0, 0, nullptr, nullptr, OCI_DEFAULT), OCI_SUCCESS);
             void* param = nullptr;
             ASSERT_EQ(paramGet(stmt, OCI_HTYPE_STMT, err, &param, 1), OCI_SUCCESS);
             const char* name = nullptr;
             ub4 len = 0;
             // name points into the descriptor's own storage, not into a copy.
             ASSERT_EQ(attrGet(param, OCI_DTYPE_PARAM, &name, &len, OCI_ATTR_NAME, err), OCI_SUCCESS);
             EXPECT_EQ(std::string(name, len), "EVENT");
             EXPECT_EQ(descriptorFree(param, OCI_DTYPE_PARAM), OCI_SUCCESS);
             // Freeing the descriptor overwrites those 5 bytes with '#', so a caller still holding
             // the pointer sees the damage. A further read through the freed descriptor is refused
             // with OCI_INVALID_HANDLE.
             EXPECT_EQ(std::string(name, len), "#####"); // poisoned
             EXPECT_EQ(attrGet(param, OCI_DTYPE_PARAM, &name, &len, OCI_ATTR_NAME, err), OCI_INVALID_HANDLE);
             EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
         }},
        {"the environment freed before OCILogoff", true,
         [&] {
             // The session stays open (openSessions is still 1), so close can log off and free
             // everything in order afterwards.
             EXPECT_EQ(handleFree(env, OCI_HTYPE_ENV), OCI_ERROR);
             EXPECT_EQ(state->openSessions, 1);
         }},
        {"a define buffer with no room for the character set's expansion", false,
         [&] {
             void* stmt = prepare("select event FROM T");
             ASSERT_EQ(execute(svc, stmt, err, 0, 0, nullptr, nullptr, OCI_DEFAULT), OCI_SUCCESS);
             // SQLT_STR needs a terminator, which leaves 10 data bytes. The value is 15 bytes in
             // UTF-8.
             char buffer[11] = {0}; // the column's ten bytes and a terminator
             sb2 indicator = 0;
             ub2 length = 0;
             ub2 rcode = 0;
             void* define = nullptr;
             ASSERT_EQ(defineByPos(stmt, &define, err, 1, buffer, sizeof buffer, SQLT_STR, &indicator, &length,
                                   &rcode, OCI_DEFAULT),
                       OCI_SUCCESS);
             // The fetch answers with info, not error, and reports the cut through ORA-01406 and
             // rcode 1406. indicator holds the full 15 bytes and length the 10 kept. Since OCI
             // reports this itself, it is not a breach.
             EXPECT_EQ(fetch(stmt, err, 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT), OCI_SUCCESS_WITH_INFO);
             EXPECT_EQ(lastError(), "ORA-01406: fetched column value was truncated");
             EXPECT_EQ(rcode, 1406);
             EXPECT_EQ(indicator, 15); // the whole value's length
             EXPECT_EQ(length, 10);
             EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
         }},
        {"a query executed with one iteration (rows must come with the fetches)", false,
         [&] {
             void* stmt = prepare("select event FROM T");
             // The other cases execute queries with iters 0; an iteration count of 1 for this
             // select is answered with ORA-24333.
             EXPECT_EQ(execute(svc, stmt, err, 1, 0, nullptr, nullptr, OCI_DEFAULT), OCI_ERROR);
             EXPECT_EQ(lastError(), "ORA-24333: zero iteration count");
             EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
         }},
        {"a bind name the statement does not hold", false,
         [&] {
             void* stmt = prepare("select event FROM T where a = :B1");
             void* bind = nullptr;
             char value[] = "1";
             // The value length of 2 counts the "1" and its terminator. The statement holds only
             // :B1, so :B2 is refused with ORA-01036.
             EXPECT_EQ(bindByName(stmt, &bind, err, text(":B2"), 3, value, 2, SQLT_STR, nullptr, nullptr, nullptr,
                                  0, nullptr, OCI_DEFAULT),
                       OCI_ERROR);
             EXPECT_EQ(lastError(), "ORA-01036: illegal variable name/number");
             EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
         }},
        {"the error handle of a call running on one thread given to OCIBreak on another", true,
         [&] {
             // The execute still ends with ORA-01013, which lastError reads from err. The
             // violation text is searched in the printed list because either the break or the
             // execute may be the call that records it.
             EXPECT_EQ(breakSlowStatement(err), OCI_ERROR);
             EXPECT_EQ(lastError(), "ORA-01013: user requested cancel of current operation");
             // Whichever of the two came second (a break may come as the execute starts).
             EXPECT_NE(testing::PrintToString(state->violations).find(
                           "the error handle is in use by another thread's OCI"),
                       std::string::npos);
         }},
        {"a running call broken from another thread with an error handle of its own", false,
         [&] {
             void* own = nullptr;
             ASSERT_EQ(handleAlloc(env, &own, OCI_HTYPE_ERROR, 0, nullptr), OCI_SUCCESS);
             // With an error handle of its own for OCIBreak, nothing is recorded. breaks need only
             // reach 1, since the first breaks may find no call running.
             EXPECT_EQ(breakSlowStatement(own), OCI_ERROR);
             EXPECT_EQ(lastError(), "ORA-01013: user requested cancel of current operation");
             EXPECT_GE(state->breaks, 1);
             EXPECT_EQ(handleFree(own, OCI_HTYPE_ERROR), OCI_SUCCESS);
         }},
        {"OCIBreak with no call running: counted, and it breaks nothing", false,
         [&] {
             // A break with nothing running counts as idle, not as a break, and the next execute
             // succeeds.
             EXPECT_EQ(breakCall(svc, err), OCI_SUCCESS);
             EXPECT_EQ(state->idleBreaks, 1);
             EXPECT_EQ(state->breaks, 0);
             void* stmt = prepare("select event FROM T");
             EXPECT_EQ(execute(svc, stmt, err, 0, 0, nullptr, nullptr, OCI_DEFAULT), OCI_SUCCESS);
             EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
         }},
        {"a statement used after it was given back to the statement cache", true,
         [&] {
             void* stmt = prepare("select event FROM T");
             ASSERT_EQ(execute(svc, stmt, err, 0, 0, nullptr, nullptr, OCI_DEFAULT), OCI_SUCCESS);
             char buffer[64] = {0};
             sb2 indicator = 0;
             void* define = nullptr;
             ASSERT_EQ(defineByPos(stmt, &define, err, 1, buffer, sizeof buffer, SQLT_STR, &indicator, nullptr,
                                   nullptr, OCI_DEFAULT),
                       OCI_SUCCESS);
             // After the release the handle belongs to the cache. Each following call is refused
             // and adds one violation, in call order. buffer stays empty because no row reaches
             // it.
             EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
             EXPECT_EQ(fetch(stmt, err, 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT), OCI_INVALID_HANDLE);
             EXPECT_EQ(std::string(buffer), "") << "no row fetched";
             EXPECT_EQ(execute(svc, stmt, err, 0, 0, nullptr, nullptr, OCI_DEFAULT), OCI_INVALID_HANDLE);
             EXPECT_EQ(defineByPos(stmt, &define, err, 1, buffer, sizeof buffer, SQLT_STR, &indicator, nullptr,
                                   nullptr, OCI_DEFAULT),
                       OCI_INVALID_HANDLE);
             ub4 count = 0;
             EXPECT_EQ(attrGet(stmt, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT, err),
                       OCI_INVALID_HANDLE);
             EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_INVALID_HANDLE);
             const std::string given = ": the statement was given back to the statement cache (OCIStmtRelease)";
             EXPECT_EQ(state->violations,
                       (std::vector<std::string>{"OCIStmtFetch2" + given, "OCIStmtExecute" + given,
                                                 "OCIDefineByPos" + given, "OCIAttrGet" + given,
                                                 "OCIStmtRelease" + given}));
             // Handed out again by a prepare of its text, it is the caller's again.
             void* again = prepare("select event FROM T");
             // The same text hands back the same handle, which is usable again. The count of 5
             // shows that none of these later calls adds a violation.
             EXPECT_EQ(again, stmt) << "from the cache";
             EXPECT_EQ(execute(svc, again, err, 0, 0, nullptr, nullptr, OCI_DEFAULT), OCI_SUCCESS);
             EXPECT_EQ(release(again, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
             EXPECT_EQ(state->violations.size(), 5u);
         }},
        {"a statement from the cache freed instead of released, and one never given back", true,
         [&] {
             void* stmt = prepare("select event FROM T");
             // A statement from the cache must go back through OCIStmtRelease. OCIHandleFree is
             // refused, and openStatements still counts the statement.
             EXPECT_EQ(handleFree(stmt, OCI_HTYPE_STMT), OCI_ERROR);
             EXPECT_EQ(state->openStatements, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.misuse);
        *state = StandinState{};
        state->results.push_back(table("FROM T", {{"EVENT", 1, 10}}, {{kKanji}}));
        open();
        c.check();
        // The check runs before close, so violations that close itself might add are not part of
        // it.
        EXPECT_EQ(!state->violations.empty(), c.breach) << testing::PrintToString(state->violations);
        close();
    }
}

TEST_F(OciContract, ALogonWarningIsAnsweredWithInfoAndTheSessionIsOpen)
{
    // The warning is set before open, which makes open expect OCI_SUCCESS_WITH_INFO. The warning
    // is then read from the error handle.
    state->logonWarning = "ORA-28002: the password will expire within 7 days";
    open();
    EXPECT_EQ(lastError(), "ORA-28002: the password will expire within 7 days");
    EXPECT_EQ(state->openSessions, 1);
    close();
    // A warning at logon is no breach.
    EXPECT_TRUE(state->violations.empty());
}

TEST_F(OciContract, TextIsExactOnlyWithAL32UTF8ForBothCharacterSets)
{
    const std::string sql = "select '" + kKanji + "' x FROM T";
    for (const bool exact : {true, false}) {
        // Both ways of creating the environment run on a fresh state and session.
        SCOPED_TRACE(exact ? "OCIEnvNlsCreate(AL32UTF8, AL32UTF8)" : "OCIEnvCreate, NLS_LANG unset");
        *state = StandinState{};
        state->results.push_back(table("FROM T", {{"EVENT", 1, 10}}, {{kKanji}}));
        open(exact);
        // The state must read 873 after OCIEnvNlsCreate with OCI_AL32UTF8 and 0 after
        // OCIEnvCreate.
        EXPECT_EQ(state->charset, exact ? 873 : 0);
        void* stmt = prepare(sql);
        ASSERT_EQ(execute(svc, stmt, err, 0, 0, nullptr, nullptr, OCI_DEFAULT), OCI_SUCCESS);
        char buffer[64] = {0};
        sb2 indicator = 0;
        void* define = nullptr;
        ASSERT_EQ(defineByPos(stmt, &define, err, 1, buffer, sizeof buffer, SQLT_STR, &indicator, nullptr, nullptr,
                              OCI_DEFAULT),
                  OCI_SUCCESS);
        EXPECT_EQ(fetch(stmt, err, 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT), OCI_SUCCESS);
        EXPECT_EQ(std::string(buffer), exact ? kKanji : "?????");
        EXPECT_EQ(state->executed.back(), exact ? sql : "select '?????" "' x FROM T");
        EXPECT_EQ(release(stmt, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
        close();
    }
}

} // namespace

// What a caller allocates and never gives back is a breach too: listed while
// the library is loaded, and failing the process when it unloads with them.
TEST_F(OciContract, WhatTheCallerNeverGivesBackIsListedAndFailsTheUnload)
{
    // unfreed lists what is currently outstanding. The cases check it before the plant, after the
    // plant, and after everything is given back.
    auto unfreed = standin<OciStandinUnfreedFn>("ociStandinUnfreed");
    ASSERT_NE(unfreed, nullptr);
    struct Case {
        const char* leak;
        std::function<void()> plant;   // leaves one thing behind
        std::function<void()> giveBack; // what the caller should have done
        std::vector<std::string> listed;
    };
    // These are declared outside the cases so that each case's plant and giveBack lambdas share
    // them by reference. param is reused by the exit check below.
    void* param = nullptr;
    void* stmt = nullptr;
    void* cached = nullptr;
    void* server = nullptr;
    void* context = nullptr;
    void* session = nullptr;
    const Case cases[] = {
        {"a parameter descriptor never freed",
         [&] {
             cached = prepare("select event FROM T");
             ASSERT_EQ(execute(svc, cached, err, 0, 0, nullptr, nullptr, OCI_DEFAULT), OCI_SUCCESS);
             ASSERT_EQ(paramGet(cached, OCI_HTYPE_STMT, err, &param, 1), OCI_SUCCESS);
             // The statement goes back to the cache, so only the descriptor taken from it stays
             // outstanding.
             EXPECT_EQ(release(cached, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS);
         },
         [&] { EXPECT_EQ(descriptorFree(param, OCI_DTYPE_PARAM), OCI_SUCCESS); },
         {"a parameter descriptor never freed (OCIDescriptorFree)"}},
        {"a statement handle never freed",
         [&] { ASSERT_EQ(handleAlloc(env, &stmt, OCI_HTYPE_STMT, 0, nullptr), OCI_SUCCESS); },
         [&] { EXPECT_EQ(handleFree(stmt, OCI_HTYPE_STMT), OCI_SUCCESS); },
         {"a statement handle never freed (OCIHandleFree)"}},
        {"a server, a service context and a session handle never freed",
         [&] {
             for (auto [handle, type] : {std::pair{&server, OCI_HTYPE_SERVER}, std::pair{&context, OCI_HTYPE_SVCCTX},
                                         std::pair{&session, OCI_HTYPE_SESSION}})
                 ASSERT_EQ(handleAlloc(env, handle, type, 0, nullptr), OCI_SUCCESS);
         },
         [&] {
             // Given back in the reverse order of allocation.
             EXPECT_EQ(handleFree(session, OCI_HTYPE_SESSION), OCI_SUCCESS);
             EXPECT_EQ(handleFree(context, OCI_HTYPE_SVCCTX), OCI_SUCCESS);
             EXPECT_EQ(handleFree(server, OCI_HTYPE_SERVER), OCI_SUCCESS);
         },
         {"a server handle never freed (OCIHandleFree)", "a service context handle never freed (OCIHandleFree)",
          "a session handle never freed (OCIHandleFree)"}},
        {"a cached statement never released",
         [&] { cached = prepare("select event FROM T"); },
         [&] { EXPECT_EQ(release(cached, err, nullptr, 0, OCI_DEFAULT), OCI_SUCCESS); },
         {"a statement from the cache never released (OCIStmtRelease): select event FROM T"}},
    };
    // Every case starts from a fresh state, so the open environment, error handle and session are
    // the only three entries before the plant.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leak);
        *state = StandinState{};
        state->results.push_back(table("FROM T", {{"EVENT", 1, 10}}, {{kKanji}}));
        open();
        const std::vector<std::string> opened{"an environment handle never freed (OCIHandleFree)",
                                              "an error handle never freed (OCIHandleFree)",
                                              "a session never logged off (OCILogoff)"};
        EXPECT_EQ(unfreed(), opened);
        c.plant();
        std::vector<std::string> expected = opened;
        expected.insert(expected.end(), c.listed.begin(), c.listed.end());
        std::vector<std::string> seen = unfreed();
        // Both lists are sorted, so the order in which unfreed reports entries does not matter.
        std::sort(seen.begin(), seen.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
        c.giveBack();
        close();
        // After giveBack and close, nothing may remain listed.
        EXPECT_EQ(unfreed(), std::vector<std::string>{});
    }
    // Whole: an environment, its error handle and a session left at exit,
    // and a descriptor, fail the process as the library unloads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With the threadsafe style, gtest re-executes the test binary to run this block in a child.
    // std::exit(0) runs the unload, which must end the child with code 3. The unload's stderr must
    // name the session that was never logged off and the descriptor that was never freed, in that
    // order.
    EXPECT_EXIT(
        {
            state->results.push_back(table("FROM T", {{"EVENT", 1, 10}}, {{kKanji}}));
            open();
            void* leaked = prepare("select event FROM T");
            execute(svc, leaked, err, 0, 0, nullptr, nullptr, OCI_DEFAULT);
            paramGet(leaked, OCI_HTYPE_STMT, err, &param, 1);
            release(leaked, err, nullptr, 0, OCI_DEFAULT);
            std::exit(0);
        },
        ::testing::ExitedWithCode(3),
        "unload: a session never logged off.*parameter descriptor never freed");
}

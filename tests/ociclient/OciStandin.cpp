// The stand-in client library (see OciStandin.h).

#include "OciStandin.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>

#include "../../platform/oradb/OciApi.h"

using namespace oci;

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

StandinState g_state;
std::atomic<int> g_logonsInFlight{0};

constexpr unsigned kLive = 0x0C1A11CEu;
constexpr unsigned kFreed = 0xDEADBEEFu;

enum class Kind { Env, Error, Svc, Server, Session, Stmt, Param };

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::Env: return "environment";
    case Kind::Error: return "error";
    case Kind::Svc: return "service context";
    case Kind::Server: return "server";
    case Kind::Session: return "session";
    case Kind::Stmt: return "statement";
    case Kind::Param: return "parameter descriptor";
    }
    return "?";
}

// The kind's name with its article, as a message names one handle: "an
// environment", "a service context".
std::string aKind(Kind k)
{
    const std::string name = kindName(k);
    return (name.find_first_of("aeiou") == 0 ? "an " : "a ") + name;
}

std::optional<Kind> kindOfType(ub4 type)
{
    switch (type) {
    case OCI_HTYPE_ENV: return Kind::Env;
    case OCI_HTYPE_ERROR: return Kind::Error;
    case OCI_HTYPE_SVCCTX: return Kind::Svc;
    case OCI_HTYPE_SERVER: return Kind::Server;
    case OCI_HTYPE_SESSION: return Kind::Session;
    case OCI_HTYPE_STMT: return Kind::Stmt;
    case OCI_DTYPE_PARAM: return Kind::Param;
    default: return std::nullopt;
    }
}

struct DefineSlot {
    void* value = nullptr;
    sb4 size = 0;
    ub2 type = 0;
    sb2* ind = nullptr;
    ub2* rlen = nullptr;
    ub2* rcode = nullptr;
};

struct BindSlot {
    std::string name;
    void* value = nullptr;
    sb4 size = 0;
    ub2 type = 0;
    sb2* ind = nullptr;
};

struct Handle {
    Handle(Kind k, Handle* e) : kind(k), env(e) {}
    // What the leak check (unfreed) reads while a log-on abandoned at the
    // time-out may be ending and freeing its handles on its own thread: the
    // mark and whether a server is attached or a session begun.
    std::atomic<unsigned> magic{kLive};
    Kind kind;
    Handle* env; // the environment it belongs to (itself for one)
    int children = 0;
    // environment
    bool exactText = false; // AL32UTF8 for both character sets
    // Created OCI_THREADED. Without it a client guards none of its own
    // structures against concurrent use (Oracle: "Uses threaded environment.
    // Internal data structures not exposed to the user are protected from
    // concurrent accesses by multiple threads."): every call on the
    // environment's handles must come from one thread, the first seen.
    bool threaded = false;
    bool loggingOn = false; // an OCIServerAttach was made in it: in flight until it is freed
    std::thread::id firstThread;
    bool threadBreach = false;
    // error handle
    std::string errorText;
    int errorCode = 0;
    // service context (from OCILogon2, or allocated and given a server and a
    // session); for a server, whether it is attached; for a session, whether
    // it has begun, on which service context, and its credentials
    Handle* session = nullptr;
    Handle* server = nullptr;
    bool fromLogon = false; // made by OCILogon2: ended by OCILogoff only
    std::atomic<bool> attached{false};
    std::atomic<Handle*> begunOn{nullptr};
    std::string userName;
    std::string password;
    int transaction = 0; // the read transaction open on it, 0 for none
    // The error handle OCIBreak last came with: while it lives, the thread
    // that breaks this service context's calls may break again.
    Handle* breakerErr = nullptr;
    // server: the service context last given it (a break reaches a
    // detach through it), and the sessions begun on it
    Handle* svcOf = nullptr;
    int begunSessions = 0;
    bool statementCache = false;
    // OCI_ATTR_STMTCACHESIZE: the statements the cache keeps (Oracle's
    // default 20); past it, the least recently released goes.
    unsigned cacheSize = 20;
    std::uint64_t releases = 0;
    // The cached statements by their text, or by the key they were tagged
    // with at their release ("key " and the key): a statement tagged so is
    // found by that key only.
    std::map<std::string, Handle*> cache;
    std::atomic<bool> busy{false}; // a call is running on it
    std::atomic<bool> breakRequested{false};
    unsigned callTimeoutMs = 0;
    bool readOnly = false;
    bool inTransaction = false;
    bool closed = false; // by the client, at a time-out (StandinState::timeoutClosesWith)
    // session
    std::string module;
    std::string action;
    std::string nlsDateFormat;
    // statement
    Handle* owner = nullptr; // the service context whose cache holds it
    bool inUse = false;
    std::string cacheKey;      // where its service context's cache holds it
    std::uint64_t released = 0; // when it was last released into the cache
    std::string sql;
    const StandinResult* result = nullptr;
    std::size_t row = 0;
    // Rows come from the server in batches: a query's execute brings the
    // first `prefetch` rows, and a fetch finding none left in the client
    // asks for the larger of its own count and `prefetch`. A batch shorter
    // than asked tells the client that the server has no more.
    unsigned prefetch = 1; // a client's default; set per statement
    std::size_t buffered = 0; // rows the client holds that were not fetched yet
    bool serverDone = false;
    std::vector<BindSlot> binds;
    std::vector<DefineSlot> defines;
    // parameter descriptor: its own copy, as a client's descriptor holds it.
    // The name is the first nameLength bytes of `name`; what follows is not a
    // terminator but the names of the columns after it, as in a describe
    // buffer, and more bytes after those.
    const StandinColumn* column = nullptr;
    std::string name;
    std::size_t nameLength = 0;
    // The thread inside a call on it (guarded by g_useMutex).
    std::thread::id user;
    int uses = 0;
    const char* userCall = nullptr;
};

// Every handle the stand-in ever gave out, the freed ones included: a freed
// handle stays poisoned and reachable here, so that a later use is caught
// rather than reading another handle's memory (and LeakSanitizer sees it
// kept, not lost). The ones still live when the library unloads are the
// caller's leaks. Handles are made on several threads (a log-on runs on one
// of its own).
std::mutex g_handlesMutex;
std::vector<std::unique_ptr<Handle>> g_handles;

// Set once the library's statics are gone (process exit or its last
// dlclose): any call after that is a breach, reported without touching them.
std::atomic<bool> g_unloaded{false};

Handle* newHandle(Kind k, Handle* env)
{
    auto h = std::make_unique<Handle>(k, env);
    Handle* out = h.get();
    const std::lock_guard<std::mutex> lock(g_handlesMutex);
    g_handles.push_back(std::move(h));
    return out;
}

// What the caller allocated and never gave back: every live handle and
// descriptor, each session not logged off. Cached statements belong to their
// session; a session's handle to its service context.
std::vector<std::string> unfreed()
{
    std::vector<std::string> out;
    const std::lock_guard<std::mutex> lock(g_handlesMutex);
    for (const auto& h : g_handles) {
        if (h->magic != kLive || (h->kind == Kind::Session && h->fromLogon)
            || (h->kind == Kind::Stmt && h->owner && !h->inUse))
            continue;
        if (h->kind == Kind::Svc && h->fromLogon)
            out.push_back("a session never logged off (OCILogoff)");
        else if (h->kind == Kind::Session && h->begunOn)
            out.push_back("a session never ended (OCISessionEnd)");
        else if (h->kind == Kind::Server && h->attached)
            out.push_back("a server never detached (OCIServerDetach)");
        else if (h->kind == Kind::Param)
            out.push_back("a parameter descriptor never freed (OCIDescriptorFree)");
        else if (h->kind == Kind::Stmt && h->owner)
            out.push_back("a statement from the cache never released (OCIStmtRelease): " + h->sql);
        else
            out.push_back(aKind(h->kind) + " handle never freed (OCIHandleFree)");
    }
    return out;
}

[[noreturn]] void breachAfterUnload(const std::string& what)
{
    std::fprintf(stderr, "OCI contract breach: %s after the client library's teardown\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(3);
}

// The unload's leak check: what the caller still holds is a breach of the
// contract (the handles die with the library, a session stays open on the
// server), written to standard error and failing the process. Defined after
// the state and the handles, so that it runs while they are still there;
// then the handles go back to the heap with g_handles.
struct UnloadCheck {
    ~UnloadCheck()
    {
        std::vector<std::string> leaks = unfreed();
        g_unloaded = true;
        if (leaks.empty())
            return;
        for (const std::string& leak : leaks)
            std::fprintf(stderr, "OCI contract breach at the client library's unload: %s\n", leak.c_str());
        std::fflush(stderr);
        std::_Exit(3);
    }
} g_unloadCheck;

std::mutex g_violationMutex;

// A change to the state's counts and lists that a call on another thread (a
// log-on left to finish on its own, a watchdog's break) may make at the same
// time.
template <typename F>
void counted(F change)
{
    const std::lock_guard<std::mutex> lock(g_violationMutex);
    change();
}

void violation(const std::string& what)
{
    if (g_unloaded)
        breachAfterUnload(what);
    const std::lock_guard<std::mutex> lock(g_violationMutex);
    g_state.violations.push_back(what);
}

// One thread at a time on a handle. A client in OCI_THREADED mode serialises
// the calls on a handle: a second thread's call waits for the first (an
// OCIBreak whose error handle is busy in the call it should break waits for
// that call to end), and two calls sharing an error handle overwrite each
// other's error. The environment is meant to be shared, and OCIBreak on a
// service context is the one call made while another runs on it: neither is
// claimed.
std::mutex g_useMutex;

// The call an entry point is in, on this thread: the handles it claimed are
// given back when it returns.
class Call {
public:
    explicit Call(const char* name) : m_name(name), m_outer(t_current) { t_current = this; }
    ~Call()
    {
        const std::lock_guard<std::mutex> lock(g_useMutex);
        for (Handle* h : m_held)
            if (--h->uses == 0)
                h->user = {};
        t_current = m_outer;
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // Claims h for this thread's call, or records that another thread is in one.
    static void claim(Handle* h, const char* role)
    {
        Call* call = t_current;
        if (!call || h->kind == Kind::Env)
            return;
        std::string clash;
        {
            const std::lock_guard<std::mutex> lock(g_useMutex);
            if (h->uses > 0 && h->user != std::this_thread::get_id()) {
                clash = std::string(call->m_name) + ": the " + role + " is in use by another thread's "
                        + h->userCall + " (a handle is one thread's at a time)";
            } else {
                h->user = std::this_thread::get_id();
                h->userCall = call->m_name;
                ++h->uses;
                call->m_held.push_back(h);
            }
        }
        if (!clash.empty())
            violation(clash);
    }

private:
    static thread_local Call* t_current;
    const char* m_name;
    Call* m_outer;
    std::vector<Handle*> m_held;
};

thread_local Call* Call::t_current = nullptr;

// A call on a handle of an environment created without OCI_THREADED from a
// thread other than the first that used it: the client's own structures are
// then open to two threads at once. Recorded once per environment.
void checkThread(const Handle* h, const char* call)
{
    Handle* env = h->env;
    if (!env || env->threaded)
        return;
    bool breach = false;
    {
        const std::lock_guard<std::mutex> lock(g_useMutex);
        const std::thread::id self = std::this_thread::get_id();
        if (env->firstThread == std::thread::id())
            env->firstThread = self;
        else if (env->firstThread != self && !env->threadBreach)
            breach = env->threadBreach = true;
    }
    if (breach)
        violation(std::string(call) + ": a second thread calls on an environment not created OCI_THREADED");
}

// The handle p as the kind the call needs, or nullptr (and a violation).
Handle* as(const void* p, Kind k, const char* call, const char* role)
{
    if (g_unloaded)
        breachAfterUnload(call);
    auto* h = static_cast<Handle*>(const_cast<void*>(p));
    std::string why;
    if (!h)
        why = "null";
    else if (h->magic == kFreed)
        why = "already freed";
    else if (h->magic != kLive)
        why = "not a handle";
    else if (h->kind != k)
        why = aKind(h->kind) + " handle";
    else if (h->owner && !h->inUse) {
        // Given back to its session's statement cache: the cache may hand it
        // to the next prepare of its text, binds, defines and rows reset.
        violation(std::string(call) + ": the statement was given back to the statement cache (OCIStmtRelease)");
        return nullptr;
    } else {
        checkThread(h, call);
        Call::claim(h, role);
        return h;
    }
    violation(std::string(call) + ": the " + role + " is " + why + ", not " + aKind(k) + " handle");
    return nullptr;
}

// Frees a handle the way the stand-in does: poisoned, never reused (kept in
// g_handles), so that a later use is caught.
void poison(Handle* h)
{
    h->magic = kFreed;
    std::memset(h->name.data(), '#', h->name.size());
    if (h->env && h->env != h)
        --h->env->children;
}

sword fail(Handle* err, const std::string& text, sword rc = OCI_ERROR)
{
    err->errorText = text + "\n";
    err->errorCode = text.rfind("ORA-", 0) == 0 ? std::atoi(text.c_str() + 4) : 0;
    return rc;
}

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Text through a character set other than AL32UTF8: as an ASCII client sees
// it, every other character a '?'.
std::string through(const Handle* env, std::string_view text)
{
    if (env->exactText)
        return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        out += '?';
        while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
            ++i;
    }
    return out;
}

ub2 statementType(const std::string& sql)
{
    const auto start = sql.find_first_not_of(" \t\r\n");
    const std::string u = upper(start == std::string::npos ? std::string() : sql.substr(start));
    if (u.rfind("SELECT", 0) == 0 || u.rfind("WITH", 0) == 0)
        return OCI_STMT_SELECT;
    if (u.rfind("ALTER", 0) == 0)
        return OCI_STMT_ALTER;
    if (u.rfind("SET", 0) == 0)
        return 0;
    return 2; // UPDATE, or anything else that writes
}

sword createEnv(void** envp, ub4 mode, ub2 charset, ub2 ncharset)
{
    auto* env = newHandle(Kind::Env, nullptr);
    env->env = env;
    env->threaded = (mode & OCI_THREADED) != 0;
    env->exactText = charset == OCI_AL32UTF8 && ncharset == OCI_AL32UTF8;
    g_state.charset = charset;
    g_state.ncharset = ncharset;
    *envp = env;
    return OCI_SUCCESS;
}

sword logon(void* envh, void* errh, void** svcp, const OraText* user, ub4 userLen, const OraText* password,
            ub4 passwordLen, const OraText* dbname, ub4 dbnameLen, ub4 mode)
{
    Handle* env = as(envh, Kind::Env, "OCILogon", "environment");
    Handle* err = as(errh, Kind::Error, "OCILogon", "error handle");
    if (!env || !err)
        return OCI_INVALID_HANDLE;
    ++g_logonsInFlight;
    if (g_state.logonSleepMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(g_state.logonSleepMs));
    struct Done {
        ~Done() { --g_logonsInFlight; }
    } done;
    if (g_unloaded)
        breachAfterUnload("OCILogon2 still running");
    const std::string tns(reinterpret_cast<const char*>(dbname), dbnameLen);
    const std::string u(reinterpret_cast<const char*>(user), userLen);
    const std::string p(reinterpret_cast<const char*>(password), passwordLen);
    if (upper(tns) != upper(g_state.tns))
        return fail(err, "ORA-12154: TNS:could not resolve the connect identifier specified");
    if (upper(u) != upper(g_state.user) || p != g_state.password)
        return fail(err, "ORA-01017: invalid username/password; logon denied");
    auto* svc = newHandle(Kind::Svc, env);
    svc->session = newHandle(Kind::Session, env);
    svc->fromLogon = svc->session->fromLogon = true;
    svc->session->begunOn = svc;
    svc->session->nlsDateFormat = g_state.nlsDateFormat;
    svc->statementCache = (mode & OCI_LOGON2_STMTCACHE) != 0;
    env->children += 2;
    *svcp = svc;
    counted([] {
        ++g_state.openSessions;
        g_state.logonThreads.push_back(std::this_thread::get_id());
    });
    if (!g_state.logonWarning.empty())
        return fail(err, g_state.logonWarning, OCI_SUCCESS_WITH_INFO);
    return OCI_SUCCESS;
}

// Waits out a call's time on the server unless a break or the client's call
// time-out ends it. The call time-out goes by the call's own length, not by
// the clock: a call shorter than it never ends by it however late this
// thread is woken (a loaded machine), and one as long or longer ends by it.
sword sleepIn(Handle* svc, Handle* err, std::chrono::microseconds length)
{
    using namespace std::chrono;
    const microseconds limit = milliseconds(svc->callTimeoutMs);
    const bool timesOut = svc->callTimeoutMs > 0 && length >= limit;
    const microseconds until = timesOut ? limit : length;
    const auto start = steady_clock::now();
    for (;;) {
        const auto elapsed = duration_cast<microseconds>(steady_clock::now() - start);
        const bool broken = svc->breakRequested.exchange(false);
        const bool over = elapsed >= until;
        if (broken || (over && timesOut)) {
            if (!g_state.timeoutClosesWith.empty() && !svc->closed) {
                svc->closed = true;
                return fail(err, g_state.timeoutClosesWith);
            }
            return fail(err, broken ? "ORA-01013: user requested cancel of current operation"
                                    : "ORA-03156: OCI call timed out");
        }
        if (over)
            return OCI_SUCCESS;
        std::this_thread::sleep_for(std::min<microseconds>(until - elapsed, milliseconds(2)));
    }
}

sword sleepIn(Handle* svc, Handle* err, int ms)
{
    return sleepIn(svc, err, std::chrono::milliseconds(ms));
}

// A call for the server on a connection the client has closed: the client
// knows there is none, sends nothing and answers at once, as it does after an
// ORA-03113. The call is recorded: the text it answers hides why the
// connection closed.
sword closedCall(Handle* err, const char* call)
{
    {
        const std::lock_guard<std::mutex> lock(g_violationMutex);
        g_state.callsOnClosed.emplace_back(call);
    }
    return fail(err, "ORA-03114: not connected to ORACLE");
}

// Whether a call runs on a service context and a break has reached it,
// changed together: a break that reaches a call is never left behind it.
std::mutex g_breakMutex;

// A call running on a service context, for OCIBreak to find. The calls
// block: a break that reaches the call once its work is done ends with it,
// leaving nothing for a later call to meet (OCIReset, which Oracle documents
// for non-blocking calls only, has no part in it).
class Running {
public:
    explicit Running(Handle* svc) : m_svc(svc)
    {
        if (m_svc) {
            const std::lock_guard<std::mutex> lock(g_breakMutex);
            m_svc->busy = true;
        }
    }
    ~Running()
    {
        if (m_svc) {
            const std::lock_guard<std::mutex> lock(g_breakMutex);
            m_svc->busy = false;
            m_svc->breakRequested = false;
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    Handle* m_svc;
};

// The round trip every call to the server takes (StandinState::roundTripMs).
// Over a network gone dead it waits until a break or the call time-out ends
// it; left alone, until TCP gives up (ten seconds here, so that a test does
// not hang), and the connection is then closed.
sword roundTrip(Handle* svc, Handle* err, bool ending = false)
{
    if (!svc)
        return OCI_SUCCESS;
    {
        const std::lock_guard<std::mutex> lock(g_violationMutex);
        ++g_state.roundTrips;
    }
    if (g_state.deadNetwork) {
        const sword rc = sleepIn(svc, err, 10000);
        if (rc != OCI_SUCCESS)
            return rc;
        svc->closed = true;
        return fail(err, "ORA-03113: end-of-file on communication channel");
    }
    if (ending && g_state.logoffMicros[1] > 0) {
        thread_local std::minstd_rand draw(20261215);
        std::uniform_int_distribution<int> micros(g_state.logoffMicros[0], g_state.logoffMicros[1]);
        return sleepIn(svc, err, std::chrono::microseconds(micros(draw)));
    }
    return g_state.roundTripMs > 0 ? sleepIn(svc, err, g_state.roundTripMs) : OCI_SUCCESS;
}

// The rows a round trip brings: as many as asked for or as are left. Fewer
// than asked means the server has no more.
void receiveBatch(Handle* s, std::size_t asked)
{
    const std::size_t left = s->result->rows.size() - std::min(s->row, s->result->rows.size());
    s->buffered = std::min(asked, left);
    s->serverDone = s->buffered < asked;
}

// A DATE value ('YYYY/MM/DD HH24:MI:SS', as results hold one) as the client
// makes it text for a define of a text type: in the session's NLS date format
// (YYYY, RRRR, YY, RR, MM, MON, DD, HH24, HH, MI, SS, AM, "quoted text";
// anything else as written). Empty when the value is no date.
std::string dateInFormat(const std::string& value, const std::string& format)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (std::sscanf(value.c_str(), "%d/%d/%d %d:%d:%d", &y, &mo, &d, &h, &mi, &se) != 6 || mo < 1 || mo > 12)
        return {};
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const std::string f = upper(format);
    std::string out;
    std::size_t i = 0;
    auto token = [&](std::string_view t) {
        if (f.compare(i, t.size(), t) != 0)
            return false;
        i += t.size();
        return true;
    };
    auto put = [&](int v, int width) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", width, v);
        out += buf;
    };
    while (i < f.size()) {
        if (token("YYYY") || token("RRRR"))
            put(y, 4);
        else if (token("YY") || token("RR"))
            put(y % 100, 2);
        else if (token("MON"))
            out += kMonths[mo - 1];
        else if (token("MM"))
            put(mo, 2);
        else if (token("DD"))
            put(d, 2);
        else if (token("HH24"))
            put(h, 2);
        else if (token("HH12") || token("HH"))
            put(h % 12 == 0 ? 12 : h % 12, 2);
        else if (token("MI"))
            put(mi, 2);
        else if (token("SS"))
            put(se, 2);
        else if (token("AM") || token("PM"))
            out += h < 12 ? "AM" : "PM";
        else if (format[i] == '"') {
            const std::size_t end = format.find('"', i + 1);
            out += format.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? format.size() : end + 1;
        } else
            out += format[i++];
    }
    return out;
}

// The statements a session's cache holds go with the session; one the
// caller still holds was never released.
void dropCache(Handle* svc, const char* call)
{
    for (auto& [text, stmt] : svc->cache) {
        if (stmt->inUse) {
            violation(std::string(call) + ": a statement from the cache was never released");
            --g_state.openStatements;
        }
        stmt->owner = nullptr;
        poison(stmt);
    }
    svc->cache.clear();
}

// A service context freed while the thread that breaks its calls may still
// break (the error handle it breaks with is alive): its next OCIBreak would
// reach a freed handle.
void checkNoBreaker(const Handle* svc, const char* call)
{
    if (svc->breakerErr && svc->breakerErr->magic == kLive)
        violation(std::string(call) + ": the service context freed while the thread that breaks its calls may "
                                      "still break (its error handle is live)");
}

// The client's own work once a log-off's round trip is back
// (StandinState::logoffTeardownMs): the call has not returned yet.
void teardown()
{
    if (g_state.logoffTeardownMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(g_state.logoffTeardownMs));
}

// The log-on's check of who and where, as a server answers it.
bool admitted(const std::string& tns)
{
    return upper(tns) == upper(g_state.tns);
}

// A service context is used with the session begun on it and set on it
// (OCI_ATTR_SESSION: "Set the user handle in the service context").
bool hasSession(const Handle* svc, const char* call)
{
    if (svc->session && svc->session->begunOn == svc)
        return true;
    violation(std::string(call) + (svc->session ? ": the service context's session has not begun"
                                                : ": the service context has no session (OCI_ATTR_SESSION never set)"));
    return false;
}

// The statement cache is on: the session began with OCI_STMT_CACHE and its
// size is not 0.
bool caches(const Handle* svc)
{
    return svc->statementCache && svc->cacheSize > 0;
}

bool attrSizeIs(ub4 size, ub4 expected, const char* attr, Handle* err, sword& rc)
{
    if (size == expected)
        return true;
    violation(std::string("OCIAttrSet: ") + attr + " given " + std::to_string(size) + " bytes, not "
              + std::to_string(expected));
    rc = fail(err, "ORA-24315: illegal attribute type");
    return false;
}

} // namespace

STANDIN_EXPORT StandinState* ociStandinState() { return &g_state; }
STANDIN_EXPORT int ociStandinLogonsInFlight() { return g_logonsInFlight; }
STANDIN_EXPORT std::vector<std::string> ociStandinUnfreed() { return unfreed(); }

#ifdef STANDIN_NEEDS_NNZ
extern "C" int ociStandinNnzToken();
#endif

STANDIN_EXPORT void OCIClientVersion(sword* major, sword* minor, sword* update, sword* patch, sword* portUpdate)
{
#ifdef STANDIN_NEEDS_NNZ
    // The fake Instant Client's copy cannot load without its sibling libnnz.
    if (ociStandinNnzToken() != 19)
        std::abort();
#endif
    *major = g_state.clientVersion[0];
    *minor = g_state.clientVersion[1];
    *update = g_state.clientVersion[2];
    *patch = g_state.clientVersion[3];
    *portUpdate = g_state.clientVersion[4];
}

// The old entry point: the character sets are NLS_LANG's (unset: ASCII).
STANDIN_EXPORT sword OCIEnvCreate(void** envp, ub4 mode, void*, void* (*)(void*, size_t), void* (*)(void*, void*, size_t),
                                  void (*)(void*, void*), size_t, void**)
{
    return createEnv(envp, mode, 0, 0);
}

STANDIN_EXPORT sword OCIEnvNlsCreate(void** envp, ub4 mode, void*, void* (*)(void*, size_t),
                                     void* (*)(void*, void*, size_t), void (*)(void*, void*), size_t, void**,
                                     ub2 charset, ub2 ncharset)
{
    return createEnv(envp, mode, charset, ncharset);
}

STANDIN_EXPORT sword OCIHandleAlloc(const void* parent, void** handle, ub4 type, size_t, void**)
{
    const Call call("OCIHandleAlloc");
    Handle* env = as(parent, Kind::Env, "OCIHandleAlloc", "parent");
    if (!env)
        return OCI_INVALID_HANDLE;
    if (type == OCI_HTYPE_ERROR || type == OCI_HTYPE_SVCCTX || type == OCI_HTYPE_SERVER
        || type == OCI_HTYPE_SESSION)
        *handle = newHandle(*kindOfType(type), env);
    else if (type == OCI_HTYPE_STMT) {
        auto* s = newHandle(Kind::Stmt, env);
        s->inUse = true;
        *handle = s;
        ++g_state.openStatements;
    } else
        return OCI_INVALID_HANDLE;
    ++env->children;
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIHandleFree(void* handle, ub4 type)
{
    const Call call("OCIHandleFree");
    const std::optional<Kind> kind = kindOfType(type);
    Handle* h = kind ? as(handle, *kind, "OCIHandleFree", "handle") : nullptr;
    if (!h)
        return OCI_INVALID_HANDLE;
    if (h->kind == Kind::Env && h->children > 0) {
        violation("OCIHandleFree: the environment freed while " + std::to_string(h->children)
                  + " of its handles are alive");
        return OCI_ERROR;
    }
    if (h->fromLogon) {
        violation("OCIHandleFree: a session of OCILogon2 ends with OCILogoff");
        return OCI_ERROR;
    }
    const char* stillInUse = nullptr;
    if (h->kind == Kind::Svc && h->session && h->session->begunOn == h)
        stillInUse = "a service context freed with its session still begun (OCISessionEnd first)";
    else if (h->kind == Kind::Session && h->begunOn)
        stillInUse = "a session freed before OCISessionEnd";
    else if (h->kind == Kind::Server && h->attached)
        stillInUse = "a server freed while attached (OCIServerDetach first)";
    if (stillInUse) {
        violation(std::string("OCIHandleFree: ") + stillInUse);
        return OCI_ERROR;
    }
    if (h->owner) {
        violation("OCIHandleFree: a statement from the statement cache is given back with OCIStmtRelease");
        return OCI_ERROR;
    }
    if (h->kind == Kind::Stmt)
        --g_state.openStatements;
    if (h->kind == Kind::Svc)
        checkNoBreaker(h, "OCIHandleFree");
    if (h->kind == Kind::Env && h->loggingOn)
        --g_logonsInFlight;
    poison(h);
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIDescriptorFree(void* descriptor, ub4 type)
{
    const Call call("OCIDescriptorFree");
    if (type != OCI_DTYPE_PARAM) {
        violation("OCIDescriptorFree: type " + std::to_string(type) + " for a parameter descriptor");
        return OCI_INVALID_HANDLE;
    }
    Handle* d = as(descriptor, Kind::Param, "OCIDescriptorFree", "descriptor");
    if (!d)
        return OCI_INVALID_HANDLE;
    poison(d);
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCILogon(void* env, void* err, void** svc, const OraText* user, ub4 userLen,
                              const OraText* password, ub4 passwordLen, const OraText* dbname, ub4 dbnameLen)
{
    const Call call("OCILogon");
    return logon(env, err, svc, user, userLen, password, passwordLen, dbname, dbnameLen, OCI_DEFAULT);
}

STANDIN_EXPORT sword OCILogon2(void* env, void* err, void** svc, const OraText* user, ub4 userLen,
                               const OraText* password, ub4 passwordLen, const OraText* dbname, ub4 dbnameLen,
                               ub4 mode)
{
    const Call call("OCILogon2");
    return logon(env, err, svc, user, userLen, password, passwordLen, dbname, dbnameLen, mode);
}

STANDIN_EXPORT sword OCILogoff(void* svch, void* errh)
{
    const Call call("OCILogoff");
    Handle* svc = as(svch, Kind::Svc, "OCILogoff", "service context");
    Handle* err = as(errh, Kind::Error, "OCILogoff", "error handle");
    if (!svc || !err)
        return OCI_INVALID_HANDLE;
    // Ending the session is a round trip (none once the client has closed
    // the connection); whatever it answers, the handles are gone.
    if (!svc->fromLogon) {
        violation("OCILogoff: a session of OCISessionBegin ends with OCISessionEnd");
        return OCI_ERROR;
    }
    sword rc = OCI_SUCCESS;
    if (!svc->closed) {
        const Running running(svc);
        rc = roundTrip(svc, err, true);
    }
    dropCache(svc, "OCILogoff");
    checkNoBreaker(svc, "OCILogoff");
    poison(svc->session);
    poison(svc);
    counted([] {
        --g_state.openSessions;
        g_state.logoffThreads.push_back(std::this_thread::get_id());
    });
    teardown();
    return rc;
}

// A connection to the server the TNS name resolves to: the slow part of a
// log-on (StandinState::logonSleepMs), with nothing to break it by.
STANDIN_EXPORT sword OCIServerAttach(void* srvh, void* errh, const OraText* dblink, sb4 dblinkLen, ub4)
{
    const Call call("OCIServerAttach");
    Handle* srv = as(srvh, Kind::Server, "OCIServerAttach", "server");
    Handle* err = as(errh, Kind::Error, "OCIServerAttach", "error handle");
    if (!srv || !err)
        return OCI_INVALID_HANDLE;
    if (srv->attached)
        return fail(err, "ORA-24309: already connected to a server");
    {
        // The log-on is in flight from here until its environment is freed:
        // one abandoned at the time-out ends and frees on its own thread.
        const std::lock_guard<std::mutex> lock(g_useMutex);
        if (!srv->env->loggingOn) {
            srv->env->loggingOn = true;
            ++g_logonsInFlight;
        }
    }
    if (g_state.logonSleepMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(g_state.logonSleepMs));
    if (g_unloaded)
        breachAfterUnload("OCIServerAttach still running");
    if (!admitted(std::string(reinterpret_cast<const char*>(dblink), dblinkLen > 0 ? dblinkLen : 0)))
        return fail(err, "ORA-12154: TNS:could not resolve the connect identifier specified");
    srv->attached = true;
    return OCI_SUCCESS;
}

// A user's session on the service context's server, with the session
// handle's user name and password (OCI_CRED_RDBMS); OCI_STMT_CACHE gives it a
// statement cache. The session becomes the service context's.
STANDIN_EXPORT sword OCISessionBegin(void* svch, void* errh, void* sessionh, ub4 credentials, ub4 mode)
{
    const Call call("OCISessionBegin");
    Handle* svc = as(svch, Kind::Svc, "OCISessionBegin", "service context");
    Handle* err = as(errh, Kind::Error, "OCISessionBegin", "error handle");
    Handle* session = as(sessionh, Kind::Session, "OCISessionBegin", "session");
    if (!svc || !err || !session)
        return OCI_INVALID_HANDLE;
    if (!svc->server || !svc->server->attached)
        return fail(err, "ORA-24327: need explicit attach before authenticating a user");
    if (session->begunOn)
        return fail(err, "ORA-24313: user already authenticated");
    if (credentials != OCI_CRED_RDBMS) {
        violation("OCISessionBegin: credentials other than OCI_CRED_RDBMS");
        return fail(err, "ORA-01017: invalid username/password; logon denied");
    }
    if (g_unloaded)
        breachAfterUnload("OCISessionBegin still running");
    if (upper(session->userName) != upper(g_state.user) || session->password != g_state.password)
        return fail(err, "ORA-01017: invalid username/password; logon denied");
    // The session becomes the service context's only when the caller sets
    // it there (OCI_ATTR_SESSION), before or after this call.
    session->begunOn = svc;
    session->nlsDateFormat = g_state.nlsDateFormat;
    session->action.clear();
    svc->statementCache = (mode & OCI_STMT_CACHE) != 0;
    svc->cacheSize = 20;
    ++svc->server->begunSessions;
    counted([] {
        ++g_state.openSessions;
        g_state.logonThreads.push_back(std::this_thread::get_id());
    });
    if (!g_state.logonWarning.empty())
        return fail(err, g_state.logonWarning, OCI_SUCCESS_WITH_INFO);
    return OCI_SUCCESS;
}

// Ends a session: a round trip (none once the client has closed the
// connection). Whatever it answers, the session is over on the client's
// side, its statement cache with it; the handles stay the caller's.
STANDIN_EXPORT sword OCISessionEnd(void* svch, void* errh, void* sessionh, ub4)
{
    const Call call("OCISessionEnd");
    Handle* svc = as(svch, Kind::Svc, "OCISessionEnd", "service context");
    Handle* err = as(errh, Kind::Error, "OCISessionEnd", "error handle");
    Handle* session = as(sessionh, Kind::Session, "OCISessionEnd", "session");
    if (!svc || !err || !session)
        return OCI_INVALID_HANDLE;
    if (session->begunOn != svc) {
        violation("OCISessionEnd: the session has not begun on this service context");
        return fail(err, "ORA-24313: user not authenticated");
    }
    if (svc->session != session) {
        violation("OCISessionEnd: the session is not the service context's (OCI_ATTR_SESSION never set)");
        return fail(err, "ORA-24313: user not authenticated");
    }
    sword rc = OCI_SUCCESS;
    if (!svc->closed) {
        const Running running(svc);
        rc = roundTrip(svc, err, true);
    }
    dropCache(svc, "OCISessionEnd");
    session->begunOn = nullptr;
    svc->readOnly = svc->inTransaction = false;
    svc->transaction = 0;
    if (svc->server)
        --svc->server->begunSessions;
    counted([] {
        --g_state.openSessions;
        g_state.logoffThreads.push_back(std::this_thread::get_id());
    });
    teardown();
    return rc;
}

// Closes the connection: a round trip too (through the service context the
// server was given, which a break reaches), answered whatever it answers with
// the server detached. A session still begun on it is a breach.
STANDIN_EXPORT sword OCIServerDetach(void* srvh, void* errh, ub4)
{
    const Call call("OCIServerDetach");
    Handle* srv = as(srvh, Kind::Server, "OCIServerDetach", "server");
    Handle* err = as(errh, Kind::Error, "OCIServerDetach", "error handle");
    if (!srv || !err)
        return OCI_INVALID_HANDLE;
    if (!srv->attached) {
        violation("OCIServerDetach: the server is not attached");
        return fail(err, "ORA-24324: service handle not initialized");
    }
    if (srv->begunSessions > 0)
        violation("OCIServerDetach: a session is still begun on the server (OCISessionEnd first)");
    sword rc = OCI_SUCCESS;
    Handle* svc = srv->svcOf && srv->svcOf->magic == kLive ? srv->svcOf : nullptr;
    if (svc && !svc->closed) {
        const Running running(svc);
        rc = roundTrip(svc, err, true);
    }
    srv->attached = false;
    teardown();
    return rc;
}

STANDIN_EXPORT sword OCIStmtPrepare(void* stmth, void* errh, const OraText* text, ub4 textLen, ub4, ub4)
{
    const Call call("OCIStmtPrepare");
    Handle* s = as(stmth, Kind::Stmt, "OCIStmtPrepare", "statement");
    Handle* err = as(errh, Kind::Error, "OCIStmtPrepare", "error handle");
    if (!s || !err)
        return OCI_INVALID_HANDLE;
    s->sql = through(s->env, std::string_view(reinterpret_cast<const char*>(text), textLen));
    ++g_state.parses;
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIStmtPrepare2(void* svch, void** stmtp, void* errh, const OraText* text, ub4 textLen,
                                     const OraText* key, ub4, ub4, ub4)
{
    const Call call("OCIStmtPrepare2");
    Handle* svc = as(svch, Kind::Svc, "OCIStmtPrepare2", "service context");
    Handle* err = as(errh, Kind::Error, "OCIStmtPrepare2", "error handle");
    if (!svc || !err)
        return OCI_INVALID_HANDLE;
    if (key)
        return fail(err, "ORA-24431: the stand-in looks statements up by their text");
    if (!hasSession(svc, "OCIStmtPrepare2"))
        return fail(err, "ORA-03114: not connected to ORACLE");
    const std::string sql = through(svc->env, std::string_view(reinterpret_cast<const char*>(text), textLen));
    Handle*& cached = svc->cache[sql];
    if (!cached || cached->inUse || !caches(svc)) {
        if (cached && !cached->inUse) {
            cached->owner = nullptr;
            poison(cached);
        }
        cached = newHandle(Kind::Stmt, svc->env);
        ++svc->env->children;
        cached->owner = svc;
        cached->sql = sql;
        cached->cacheKey = sql;
        ++g_state.parses;
    }
    cached->inUse = true;
    cached->result = nullptr;
    cached->prefetch = 1; // set again for each use, as a driver must not count on a cached handle's
    cached->binds.clear();
    cached->defines.clear();
    ++g_state.openStatements;
    *stmtp = cached;
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIStmtRelease(void* stmth, void* errh, const OraText* key, ub4 keyLen, ub4 mode)
{
    const Call call("OCIStmtRelease");
    Handle* s = as(stmth, Kind::Stmt, "OCIStmtRelease", "statement");
    Handle* err = as(errh, Kind::Error, "OCIStmtRelease", "error handle");
    if (!s || !err)
        return OCI_INVALID_HANDLE;
    if (!s->owner || !s->inUse) {
        violation("OCIStmtRelease: a statement that OCIStmtPrepare2 did not hand out");
        return OCI_INVALID_HANDLE;
    }
    s->inUse = false;
    --g_state.openStatements;
    Handle* svc = s->owner;
    const auto uncache = [&] {
        if (auto it = svc->cache.find(s->cacheKey); it != svc->cache.end() && it->second == s)
            svc->cache.erase(it);
    };
    if ((mode & OCI_STRLS_CACHE_DELETE) || !caches(svc)) {
        uncache();
        s->owner = nullptr;
        poison(s);
        return OCI_SUCCESS;
    }
    s->released = ++svc->releases;
    // "The key to be associated with the statement in the cache": a key
    // tags it, and it is found by that key from then on, no longer by its
    // text.
    if (key) {
        uncache();
        s->cacheKey = "key " + std::string(reinterpret_cast<const char*>(key), keyLen);
        Handle*& tagged = svc->cache[s->cacheKey];
        if (tagged && tagged != s && !tagged->inUse) {
            tagged->owner = nullptr;
            poison(tagged);
        }
        tagged = s;
    }
    // Past the cache's size, the statement released longest ago goes.
    for (;;) {
        std::vector<std::map<std::string, Handle*>::iterator> idle;
        for (auto it = svc->cache.begin(); it != svc->cache.end(); ++it)
            if (!it->second->inUse)
                idle.push_back(it);
        if (idle.size() <= svc->cacheSize)
            break;
        const auto oldest = *std::min_element(idle.begin(), idle.end(), [](auto a, auto b) {
            return a->second->released < b->second->released;
        });
        oldest->second->owner = nullptr;
        poison(oldest->second);
        svc->cache.erase(oldest);
    }
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIBindByName(void* stmth, void** bind, void* errh, const OraText* placeholder,
                                   sb4 placeholderLen, void* value, sb4 valueSize, ub2 dty, void* ind, ub2*, ub2*,
                                   ub4, ub4*, ub4)
{
    const Call call("OCIBindByName");
    Handle* s = as(stmth, Kind::Stmt, "OCIBindByName", "statement");
    Handle* err = as(errh, Kind::Error, "OCIBindByName", "error handle");
    if (!s || !err)
        return OCI_INVALID_HANDLE;
    const std::string name(reinterpret_cast<const char*>(placeholder), placeholderLen);
    // As Oracle: a name the statement does not hold is refused.
    if (upper(s->sql).find(upper(name)) == std::string::npos)
        return fail(err, "ORA-01036: illegal variable name/number");
    s->binds.push_back({name, value, valueSize, dty, static_cast<sb2*>(ind)});
    *bind = &s->binds.back();
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIDefineByPos(void* stmth, void** define, void* errh, ub4 position, void* value,
                                    sb4 valueSize, ub2 dty, void* ind, ub2* rlen, ub2* rcode, ub4)
{
    const Call call("OCIDefineByPos");
    Handle* s = as(stmth, Kind::Stmt, "OCIDefineByPos", "statement");
    Handle* err = as(errh, Kind::Error, "OCIDefineByPos", "error handle");
    if (!s || !err)
        return OCI_INVALID_HANDLE;
    if (s->defines.size() < position)
        s->defines.resize(position);
    s->defines[position - 1] = {value, valueSize, dty, static_cast<sb2*>(ind), rlen, rcode};
    *define = &s->defines[position - 1];
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIStmtExecute(void* svch, void* stmth, void* errh, ub4 iters, ub4, const void*, void*,
                                    ub4 mode)
{
    const Call call("OCIStmtExecute");
    Handle* svc = as(svch, Kind::Svc, "OCIStmtExecute", "service context");
    Handle* s = as(stmth, Kind::Stmt, "OCIStmtExecute", "statement");
    Handle* err = as(errh, Kind::Error, "OCIStmtExecute", "error handle");
    if (!svc || !s || !err)
        return OCI_INVALID_HANDLE;
    if (!hasSession(svc, "OCIStmtExecute"))
        return fail(err, "ORA-03114: not connected to ORACLE");
    if (svc->closed)
        return closedCall(err, "OCIStmtExecute");
    const ub2 type = statementType(s->sql);
    // The client's own checks, before anything goes to the server. A
    // statement other than a query runs iters - rowoff times (OCIStmtExecute:
    // "For non-SELECT statements, the number of times this statement is
    // executed is equal to iters - rowoff"), and a client refuses an
    // iteration count of zero for one with ORA-24333.
    if (type != OCI_STMT_SELECT && iters == 0)
        return fail(err, "ORA-24333: zero iteration count");
    std::vector<StandinBind> binds;
    for (const BindSlot& b : s->binds) {
        StandinBind seen{b.name, b.type, b.ind && *b.ind == -1, ""};
        if (!seen.isNull) {
            if (b.type == 3 && b.size == 8)
                seen.value = std::to_string(*static_cast<const long long*>(b.value));
            else if (b.type == 3 && b.size == 4)
                seen.value = std::to_string(*static_cast<const int*>(b.value));
            else if (b.type == 4 && b.size == 8) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.17g", *static_cast<const double*>(b.value));
                seen.value = buf;
            } else if (b.type == SQLT_STR) {
                // Oracle's STRING external type is null-terminated and its
                // value_sz counts the terminator: a client reads the value
                // within value_sz, and finding no terminator there answers
                // ORA-01480.
                const char* text = static_cast<const char*>(b.value);
                const void* end = b.size > 0 ? std::memchr(text, '\0', static_cast<std::size_t>(b.size)) : nullptr;
                if (!end)
                    return fail(err, "ORA-01480: trailing null missing from STR bind value");
                seen.value = through(s->env, std::string_view(text, static_cast<const char*>(end) - text));
            } else
                seen.value = "?";
        }
        binds.push_back(seen);
    }
    g_state.executed.push_back(s->sql);
    g_state.executedAction.push_back(svc->session->action);
    g_state.executedReadOnly.push_back(svc->readOnly);
    g_state.executedTransaction.push_back(svc->transaction);
    g_state.executeModes.push_back(mode);
    g_state.module = svc->session->module;
    g_state.lastBinds = std::move(binds);
    const Running running(svc);
    if (const sword rc = roundTrip(svc, err); rc != OCI_SUCCESS)
        return rc;
    if (type == OCI_STMT_ALTER) { // a session's own date format
        const std::size_t at = upper(s->sql).find("NLS_DATE_FORMAT");
        const std::size_t open = at == std::string::npos ? at : s->sql.find('\'', at);
        const std::size_t close = open == std::string::npos ? open : s->sql.find('\'', open + 1);
        if (close != std::string::npos)
            svc->session->nlsDateFormat = s->sql.substr(open + 1, close - open - 1);
    }
    if (type == 0) { // SET TRANSACTION READ ONLY
        if (svc->inTransaction)
            return fail(err, "ORA-01453: SET TRANSACTION must be first statement of transaction");
        svc->readOnly = svc->inTransaction = true;
        svc->transaction = ++g_state.transactionsBegun;
        return g_state.lateReplyMs > 0 ? sleepIn(svc, err, g_state.lateReplyMs) : OCI_SUCCESS;
    }
    if (type != OCI_STMT_SELECT)
        return OCI_SUCCESS;
    if (iters != 0)
        return fail(err, "ORA-24333: zero iteration count");
    s->result = nullptr;
    s->row = 0;
    s->buffered = 0;
    s->serverDone = false;
    for (const StandinResult& r : g_state.results)
        if (s->sql.find(r.sqlContains) != std::string::npos) {
            s->result = &r;
            break;
        }
    if (!s->result)
        return fail(err, "ORA-00942: table or view does not exist");
    if (s->result->sleepMs > 0) {
        const sword rc = sleepIn(svc, err, s->result->sleepMs);
        if (rc != OCI_SUCCESS) {
            s->result = nullptr;
            return rc;
        }
    }
    if (!s->result->executeError.empty())
        return fail(err, s->result->executeError);
    receiveBatch(s, s->prefetch); // the execute's round trip brings the first rows
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIStmtFetch2(void* stmth, void* errh, ub4 nrows, ub2 orientation, sb4, ub4)
{
    const Call call("OCIStmtFetch2");
    Handle* s = as(stmth, Kind::Stmt, "OCIStmtFetch2", "statement");
    Handle* err = as(errh, Kind::Error, "OCIStmtFetch2", "error handle");
    if (!s || !err)
        return OCI_INVALID_HANDLE;
    if (!s->result)
        return fail(err, "ORA-24338: statement handle not executed");
    if (nrows != 1 || orientation != OCI_FETCH_NEXT)
        return fail(err, "ORA-24391: the stand-in fetches one row forward only");
    if (static_cast<int>(s->row) == s->result->fetchErrorAfter)
        return fail(err, s->result->fetchError);
    if (s->buffered == 0) {
        // Nothing left in the client: the server is asked, unless it has
        // already said it has no more.
        if (s->serverDone)
            return OCI_NO_DATA;
        if (s->owner && s->owner->closed)
            return closedCall(err, "OCIStmtFetch2");
        const Running running(s->owner);
        if (const sword rc = roundTrip(s->owner, err); rc != OCI_SUCCESS)
            return rc;
        if (s->result->fetchSleepMs > 0)
            if (const sword rc = sleepIn(s->owner, err, s->result->fetchSleepMs); rc != OCI_SUCCESS)
                return rc;
        receiveBatch(s, std::max<std::size_t>(nrows, s->prefetch));
        if (s->buffered == 0)
            return OCI_NO_DATA;
    }
    --s->buffered;
    const auto& row = s->result->rows[s->row++];
    bool truncated = false;
    for (std::size_t c = 0; c < s->defines.size() && c < row.size(); ++c) {
        const DefineSlot& d = s->defines[c];
        if (d.rcode)
            *d.rcode = 0;
        if (!row[c]) {
            *d.ind = -1;
            continue;
        }
        *d.ind = 0;
        std::string v = through(s->env, *row[c]);
        if (d.type != SQLT_DAT && s->result->columns.at(c).type == SQLT_DAT) {
            // A DATE defined as text follows the session's NLS_DATE_FORMAT.
            const Handle* session = s->owner ? s->owner->session : nullptr;
            v = dateInFormat(v, session ? session->nlsDateFormat : g_state.nlsDateFormat);
            if (v.empty())
                return fail(err, "ORA-01858: a non-numeric character was found where a numeric was expected");
        }
        if (d.type == SQLT_DAT) {
            int y, mo, day, h, mi, se;
            if (std::sscanf(v.c_str(), "%d/%d/%d %d:%d:%d", &y, &mo, &day, &h, &mi, &se) != 6)
                return fail(err, "ORA-01858: a non-numeric character was found where a numeric was expected");
            auto* b = static_cast<ub1*>(d.value);
            b[0] = static_cast<ub1>(y / 100 + 100);
            b[1] = static_cast<ub1>(y % 100 + 100);
            b[2] = static_cast<ub1>(mo);
            b[3] = static_cast<ub1>(day);
            b[4] = static_cast<ub1>(h + 1);
            b[5] = static_cast<ub1>(mi + 1);
            b[6] = static_cast<ub1>(se + 1);
            if (d.rlen)
                *d.rlen = 7;
        } else if (d.type == SQLT_STR) {
            // Room for the value and its terminating zero, or it is cut: the
            // indicator holds the whole length, the column's code 1406.
            std::size_t n = v.size();
            if (n + 1 > static_cast<std::size_t>(d.size)) {
                n = d.size > 0 ? static_cast<std::size_t>(d.size) - 1 : 0;
                *d.ind = v.size() > 32767 ? -2 : static_cast<sb2>(v.size());
                if (d.rcode)
                    *d.rcode = ORA_TRUNCATED;
                truncated = true;
            }
            if (d.size > 0) {
                std::memcpy(d.value, v.data(), n);
                static_cast<char*>(d.value)[n] = '\0';
            }
            if (d.rlen)
                *d.rlen = static_cast<ub2>(n);
        } else {
            return fail(err, "ORA-00932: inconsistent datatypes");
        }
    }
    if (truncated)
        return fail(err, "ORA-01406: fetched column value was truncated", OCI_SUCCESS_WITH_INFO);
    if (!s->result->fetchWarning.empty())
        return fail(err, s->result->fetchWarning, OCI_SUCCESS_WITH_INFO);
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIParamGet(const void* handle, ub4 htype, void* errh, void** param, ub4 pos)
{
    const Call call("OCIParamGet");
    Handle* s = htype == OCI_HTYPE_STMT ? as(handle, Kind::Stmt, "OCIParamGet", "statement") : nullptr;
    Handle* err = as(errh, Kind::Error, "OCIParamGet", "error handle");
    if (!s || !err)
        return OCI_INVALID_HANDLE;
    if (!s->result || pos < 1 || pos > s->result->columns.size())
        return fail(err, "ORA-24334: no descriptor for this position");
    auto* p = newHandle(Kind::Param, s->env);
    ++s->env->children;
    p->column = &s->result->columns[pos - 1];
    p->name = through(s->env, p->column->name);
    p->nameLength = p->name.size();
    for (std::size_t c = pos; c < s->result->columns.size(); ++c)
        p->name += through(s->env, s->result->columns[c].name);
    p->name += "~~~~";
    *param = p;
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIAttrGet(const void* handle, ub4 htype, void* attr, ub4* size, ub4 attrType, void* errh)
{
    const Call call("OCIAttrGet");
    const std::optional<Kind> kind = kindOfType(htype);
    Handle* h = kind ? as(handle, *kind, "OCIAttrGet", "handle") : nullptr;
    Handle* err = as(errh, Kind::Error, "OCIAttrGet", "error handle");
    if (!h || !err)
        return OCI_INVALID_HANDLE;
    if (h->kind == Kind::Stmt && attrType == OCI_ATTR_STMT_TYPE) {
        *static_cast<ub2*>(attr) = statementType(h->sql);
        return OCI_SUCCESS;
    }
    if (h->kind == Kind::Stmt && attrType == OCI_ATTR_PARAM_COUNT) {
        *static_cast<ub4*>(attr) = h->result ? static_cast<ub4>(h->result->columns.size()) : 0;
        return OCI_SUCCESS;
    }
    if (h->kind == Kind::Param && attrType == OCI_ATTR_DATA_TYPE) {
        *static_cast<ub2*>(attr) = h->column->type;
        return OCI_SUCCESS;
    }
    if (h->kind == Kind::Param && attrType == OCI_ATTR_DATA_SIZE) {
        *static_cast<ub2*>(attr) = h->column->size;
        return OCI_SUCCESS;
    }
    if (h->kind == Kind::Param && attrType == OCI_ATTR_NAME) {
        // A pointer and a length in bytes: the name is not terminated.
        *static_cast<const char**>(attr) = h->name.data();
        if (size)
            *size = static_cast<ub4>(h->nameLength);
        return OCI_SUCCESS;
    }
    if (h->kind == Kind::Svc && attrType == OCI_ATTR_SESSION) {
        *static_cast<Handle**>(attr) = h->session;
        return OCI_SUCCESS;
    }
    return fail(err, "ORA-24315: illegal attribute type");
}

STANDIN_EXPORT sword OCIAttrSet(void* handle, ub4 htype, void* attr, ub4 size, ub4 attrType, void* errh)
{
    const Call call("OCIAttrSet");
    const std::optional<Kind> kind = kindOfType(htype);
    Handle* h = kind ? as(handle, *kind, "OCIAttrSet", "handle") : nullptr;
    Handle* err = as(errh, Kind::Error, "OCIAttrSet", "error handle");
    if (!h || !err)
        return OCI_INVALID_HANDLE;
    sword rc = OCI_SUCCESS;
    if (h->kind == Kind::Stmt && attrType == OCI_ATTR_PREFETCH_ROWS) {
        if (attrSizeIs(size, sizeof(ub4), "OCI_ATTR_PREFETCH_ROWS", err, rc))
            h->prefetch = g_state.prefetchRows = *static_cast<const ub4*>(attr);
        return rc;
    }
    if (h->kind == Kind::Svc && attrType == OCI_ATTR_SERVER) {
        Handle* srv = as(attr, Kind::Server, "OCIAttrSet", "OCI_ATTR_SERVER");
        if (!srv)
            return OCI_INVALID_HANDLE;
        h->server = srv;
        srv->svcOf = h;
        return OCI_SUCCESS;
    }
    if (h->kind == Kind::Svc && attrType == OCI_ATTR_SESSION) {
        Handle* session = as(attr, Kind::Session, "OCIAttrSet", "OCI_ATTR_SESSION");
        if (!session)
            return OCI_INVALID_HANDLE;
        h->session = session;
        return OCI_SUCCESS;
    }
    if (h->kind == Kind::Session && (attrType == OCI_ATTR_USERNAME || attrType == OCI_ATTR_PASSWORD)) {
        (attrType == OCI_ATTR_USERNAME ? h->userName : h->password) =
            std::string(static_cast<const char*>(attr), size);
        return OCI_SUCCESS;
    }
    if (h->kind == Kind::Svc && attrType == OCI_ATTR_STMTCACHESIZE) {
        if (!attrSizeIs(size, sizeof(ub4), "OCI_ATTR_STMTCACHESIZE", err, rc))
            return rc;
        h->cacheSize = *static_cast<const ub4*>(attr);
        if (h->cacheSize == 0)
            violation("OCIAttrSet: OCI_ATTR_STMTCACHESIZE 0 turns the statement cache off");
        return OCI_SUCCESS;
    }
    if (h->kind == Kind::Svc && attrType == OCI_ATTR_CALL_TIMEOUT && g_state.clientVersion[0] < 18) {
        // An attribute of 18c clients on: asking an older one for it is
        // not knowing the client's version.
        violation("OCIAttrSet: OCI_ATTR_CALL_TIMEOUT on a client of version "
                  + std::to_string(g_state.clientVersion[0]) + ", which has none (18c on)");
        return fail(err, "ORA-24315: illegal attribute type");
    }
    if (h->kind == Kind::Svc && attrType == OCI_ATTR_CALL_TIMEOUT) {
        if (attrSizeIs(size, sizeof(ub4), "OCI_ATTR_CALL_TIMEOUT", err, rc))
            h->callTimeoutMs = g_state.callTimeoutMs = *static_cast<const ub4*>(attr);
        return rc;
    }
    if (h->kind == Kind::Session && (attrType == OCI_ATTR_MODULE || attrType == OCI_ATTR_ACTION)) {
        std::string text = through(h->env, std::string_view(static_cast<const char*>(attr), size));
        if (text.size() > (attrType == OCI_ATTR_MODULE ? 48u : 32u))
            return fail(err, "ORA-24315: illegal attribute type");
        (attrType == OCI_ATTR_MODULE ? h->module : h->action) = std::move(text);
        return OCI_SUCCESS;
    }
    return fail(err, "ORA-24315: illegal attribute type");
}

STANDIN_EXPORT sword OCITransCommit(void* svch, void* errh, ub4)
{
    const Call call("OCITransCommit");
    Handle* svc = as(svch, Kind::Svc, "OCITransCommit", "service context");
    Handle* err = as(errh, Kind::Error, "OCITransCommit", "error handle");
    if (!svc || !err)
        return OCI_INVALID_HANDLE;
    if (!hasSession(svc, "OCITransCommit"))
        return fail(err, "ORA-03114: not connected to ORACLE");
    if (svc->closed)
        return closedCall(err, "OCITransCommit");
    const Running running(svc);
    if (const sword rc = roundTrip(svc, err); rc != OCI_SUCCESS)
        return rc;
    // Broken before it is done, the transaction stays open.
    if (g_state.commitSleepMs > 0)
        if (const sword rc = sleepIn(svc, err, g_state.commitSleepMs); rc != OCI_SUCCESS)
            return rc;
    g_state.executed.push_back("COMMIT");
    g_state.executedAction.push_back(svc->session->action);
    g_state.executedReadOnly.push_back(svc->readOnly);
    g_state.executedTransaction.push_back(svc->transaction);
    svc->readOnly = svc->inTransaction = false;
    svc->transaction = 0;
    return g_state.lateReplyMs > 0 ? sleepIn(svc, err, g_state.lateReplyMs) : OCI_SUCCESS;
}

// Interrupts the call running on a service context (another thread's); with
// none running there is nothing to interrupt, and the break is counted.
STANDIN_EXPORT sword OCIBreak(void* handle, void* errh)
{
    // The service context is the running call's: not claimed for this one.
    Handle* svc = as(handle, Kind::Svc, "OCIBreak", "service context");
    const Call call("OCIBreak");
    Handle* err = as(errh, Kind::Error, "OCIBreak", "error handle");
    if (!svc || !err)
        return OCI_INVALID_HANDLE;
    bool running = false;
    {
        const std::lock_guard<std::mutex> lock(g_breakMutex);
        svc->breakerErr = err;
        running = svc->busy;
        if (running)
            svc->breakRequested = true;
    }
    counted([running] { ++(running ? g_state.breaks : g_state.idleBreaks); });
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIReset(void* handle, void* errh)
{
    const Call call("OCIReset");
    Handle* svc = as(handle, Kind::Svc, "OCIReset", "service context");
    Handle* err = as(errh, Kind::Error, "OCIReset", "error handle");
    if (!svc || !err)
        return OCI_INVALID_HANDLE;
    // "This call is called in nonblocking mode only": every call here blocks.
    violation("OCIReset: a call of nonblocking mode, and no call here is nonblocking");
    ++g_state.resets;
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIErrorGet(void* handle, ub4 recordno, OraText*, sb4* errcode, OraText* buf, ub4 bufsize,
                                 ub4 type)
{
    const Call call("OCIErrorGet");
    const std::optional<Kind> kind = kindOfType(type);
    Handle* e = kind ? as(handle, *kind, "OCIErrorGet", "handle") : nullptr;
    if (!e)
        return OCI_INVALID_HANDLE;
    if (recordno != 1 || e->errorText.empty())
        return OCI_NO_DATA;
    *errcode = e->errorCode;
    std::snprintf(reinterpret_cast<char*>(buf), bufsize, "%s", e->errorText.c_str());
    return OCI_SUCCESS;
}

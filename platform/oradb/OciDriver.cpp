#include "OciDriver.h"

#include "CallTimeout.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "BlockingCall.h"
#include "ErrorLog.h"
#include "OciApi.h"
#include "OraDatabase.h"
#include "OraText.h"

namespace oradb {

using namespace oci;
namespace fs = std::filesystem;

namespace {

// The entry points, resolved from one loaded library.
struct OciLibrary {
    std::string path;
    OCIClientVersion_t clientVersion = nullptr; // when the client has it
    OCIEnvNlsCreate_t envNlsCreate = nullptr;
    OCIHandleAlloc_t handleAlloc = nullptr;
    OCIHandleFree_t handleFree = nullptr;
    OCIDescriptorFree_t descriptorFree = nullptr;
    OCIServerAttach_t serverAttach = nullptr;
    OCIServerDetach_t serverDetach = nullptr;
    OCISessionBegin_t sessionBegin = nullptr;
    OCISessionEnd_t sessionEnd = nullptr;
    OCIStmtPrepare2_t stmtPrepare2 = nullptr;
    OCIStmtRelease_t stmtRelease = nullptr;
    OCIBindByName_t bindByName = nullptr;
    OCIDefineByPos_t defineByPos = nullptr;
    OCIStmtExecute_t stmtExecute = nullptr;
    OCIStmtFetch2_t stmtFetch2 = nullptr;
    OCIParamGet_t paramGet = nullptr;
    OCIAttrGet_t attrGet = nullptr;
    OCIAttrSet_t attrSet = nullptr;
    OCIErrorGet_t errorGet = nullptr;
    OCITransCommit_t transCommit = nullptr;
    OCIBreak_t breakCall = nullptr;
};

// The client's version as it answers now (OCIClientVersion), read at each
// log-on rather than kept from the load; 0 when the client has none.
int clientMajor(const OciLibrary& lib)
{
    if (!lib.clientVersion)
        return 0;
    sword v[5] = {0, 0, 0, 0, 0};
    lib.clientVersion(&v[0], &v[1], &v[2], &v[3], &v[4]);
    return v[0];
}

template <typename F>
bool resolve(void* handle, const char* name, F& out, std::string& missing)
{
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out)
        missing += std::string(missing.empty() ? "" : ", ") + name;
    return out != nullptr;
}

// The libraries an ELF shared object names as needed (DT_NEEDED); empty when
// the file is no 64-bit ELF object or cannot be read.
std::vector<std::string> neededLibraries(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    Elf64_Ehdr eh{};
    if (!in.read(reinterpret_cast<char*>(&eh), sizeof eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0
        || eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum == 0)
        return {};
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    in.seekg(static_cast<std::streamoff>(eh.e_shoff));
    if (!in.read(reinterpret_cast<char*>(sections.data()),
                 static_cast<std::streamsize>(sections.size() * sizeof(Elf64_Shdr))))
        return {};
    std::vector<std::string> out;
    for (const Elf64_Shdr& dynamic : sections) {
        if (dynamic.sh_type != SHT_DYNAMIC || dynamic.sh_link >= sections.size())
            continue;
        const Elf64_Shdr& strings = sections[dynamic.sh_link];
        std::string table(strings.sh_size, '\0');
        std::vector<Elf64_Dyn> entries(dynamic.sh_size / sizeof(Elf64_Dyn));
        in.seekg(static_cast<std::streamoff>(strings.sh_offset));
        in.read(table.data(), static_cast<std::streamsize>(table.size()));
        in.seekg(static_cast<std::streamoff>(dynamic.sh_offset));
        in.read(reinterpret_cast<char*>(entries.data()), static_cast<std::streamsize>(entries.size() * sizeof(Elf64_Dyn)));
        if (!in)
            return {};
        for (const Elf64_Dyn& d : entries)
            if (d.d_tag == DT_NEEDED && d.d_un.d_val < table.size())
                out.emplace_back(table.c_str() + d.d_un.d_val);
    }
    return out;
}

// An Instant Client's libclntsh carries no RPATH: the libraries it needs from
// its own folder (libnnz, libclntshcore, ...) are found only when that folder
// is on the loader's path. Loading them first, by full path and globally, lets
// the client load from wherever it was pointed at. A failure here is left to
// the client's own load to report.
void preloadSiblings(const fs::path& file, std::set<fs::path>& seen)
{
    for (const std::string& name : neededLibraries(file.string())) {
        const fs::path sibling = file.parent_path() / name;
        std::error_code ec;
        if (!fs::exists(sibling, ec) || !seen.insert(sibling).second)
            continue;
        preloadSiblings(sibling, seen);
        dlopen(sibling.c_str(), RTLD_NOW | RTLD_GLOBAL);
    }
}

using Library = std::shared_ptr<const OciLibrary>;

// Loads and resolves the library at path (a full path, or a bare name for the
// loader's search); nullptr with why in reason. A loaded library stays loaded
// for the life of the process (client libraries do not take unloading well),
// so later logons reuse it. Its entry points are held by every connection
// and log-on thread that uses them: a log-on abandoned at the time-out still
// has them when the program's exit has destroyed this table.
Library loadLibrary(const std::string& path, std::string& reason)
{
    static std::mutex mutex;
    static std::map<std::string, Library> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second;
    if (path.find('/') != std::string::npos) {
        std::set<fs::path> seen;
        preloadSiblings(path, seen);
    }
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        reason = e ? e : "cannot be loaded";
        // The loader names the file it could not find, which may be a
        // library the client needs rather than the client itself.
        if (reason.rfind(path, 0) != 0)
            reason = path + ": " + reason;
        return nullptr;
    }
    OciLibrary lib;
    std::string missing;
    resolve(handle, "OCIEnvNlsCreate", lib.envNlsCreate, missing);
    resolve(handle, "OCIHandleAlloc", lib.handleAlloc, missing);
    resolve(handle, "OCIHandleFree", lib.handleFree, missing);
    resolve(handle, "OCIDescriptorFree", lib.descriptorFree, missing);
    resolve(handle, "OCIServerAttach", lib.serverAttach, missing);
    resolve(handle, "OCIServerDetach", lib.serverDetach, missing);
    resolve(handle, "OCISessionBegin", lib.sessionBegin, missing);
    resolve(handle, "OCISessionEnd", lib.sessionEnd, missing);
    resolve(handle, "OCIStmtPrepare2", lib.stmtPrepare2, missing);
    resolve(handle, "OCIStmtRelease", lib.stmtRelease, missing);
    resolve(handle, "OCIBindByName", lib.bindByName, missing);
    resolve(handle, "OCIDefineByPos", lib.defineByPos, missing);
    resolve(handle, "OCIStmtExecute", lib.stmtExecute, missing);
    resolve(handle, "OCIStmtFetch2", lib.stmtFetch2, missing);
    resolve(handle, "OCIParamGet", lib.paramGet, missing);
    resolve(handle, "OCIAttrGet", lib.attrGet, missing);
    resolve(handle, "OCIAttrSet", lib.attrSet, missing);
    resolve(handle, "OCIErrorGet", lib.errorGet, missing);
    resolve(handle, "OCITransCommit", lib.transCommit, missing);
    resolve(handle, "OCIBreak", lib.breakCall, missing);
    if (!missing.empty()) {
        dlclose(handle);
        reason = path + ": not a usable Oracle client library (missing " + missing + ")";
        return nullptr;
    }
    // Where it really came from, for the log (a bare name was searched for).
    Dl_info info{};
    lib.path = dladdr(reinterpret_cast<void*>(lib.sessionBegin), &info) && info.dli_fname ? info.dli_fname : path;
    std::string version = "of unknown version (no OCIClientVersion)";
    lib.clientVersion = reinterpret_cast<OCIClientVersion_t>(dlsym(handle, "OCIClientVersion"));
    if (lib.clientVersion) {
        sword v[5] = {0, 0, 0, 0, 0};
        lib.clientVersion(&v[0], &v[1], &v[2], &v[3], &v[4]);
        version = std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "."
                  + std::to_string(v[3]) + "." + std::to_string(v[4]);
    }
    logLine("Oracle client " + version + " loaded from " + lib.path);
    return loaded.emplace(path, std::make_shared<const OciLibrary>(std::move(lib))).first->second;
}

const char* const kVersionedNames[] = {"libclntsh.so",      "libclntsh.so.23.1", "libclntsh.so.21.1",
                                       "libclntsh.so.20.1", "libclntsh.so.19.1", "libclntsh.so.18.1",
                                       "libclntsh.so.12.1", "libclntsh.so.11.1", "libclntsh.so.10.1"};

// One way of finding the client: where it looks and the files it tries.
struct SearchWay {
    std::string where; // as the failure message names it
    std::vector<std::string> files;
    enum { Folder, File, Loader } kind; // in a folder a missing file is just absent
};

SearchWay folderWay(std::string where, const fs::path& folder)
{
    SearchWay way{std::move(where), {}, SearchWay::Folder};
    for (const char* name : kVersionedNames)
        way.files.push_back((folder / name).string());
    return way;
}

std::vector<SearchWay> searchWays()
{
    if (const char* explicitly = std::getenv("SENNAVIK_OCI_LIBRARY"); explicitly && *explicitly) {
        std::error_code ec;
        if (fs::is_directory(explicitly, ec))
            return {folderWay(std::string("SENNAVIK_OCI_LIBRARY folder ") + explicitly, explicitly)};
        return {{std::string("SENNAVIK_OCI_LIBRARY ") + explicitly, {explicitly}, SearchWay::File}};
    }
    std::vector<SearchWay> ways;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        ways.push_back(folderWay("the program's folder " + self.parent_path().string(), self.parent_path()));
    SearchWay loader{"the loader's search (LD_LIBRARY_PATH, ld.so.conf)", {}, SearchWay::Loader};
    for (const char* name : kVersionedNames)
        loader.files.emplace_back(name);
    ways.push_back(std::move(loader));
    if (const char* home = std::getenv("ORACLE_HOME"); home && *home)
        ways.push_back(folderWay(std::string("ORACLE_HOME ") + home + "/lib", fs::path(home) / "lib"));
    return ways;
}

Library findLibrary()
{
    std::string tried;
    for (const SearchWay& way : searchWays()) {
        std::string failures;
        for (const std::string& file : way.files) {
            std::error_code ec;
            if (way.kind == SearchWay::Folder && !fs::exists(file, ec))
                continue;
            std::string reason;
            if (Library lib = loadLibrary(file, reason))
                return lib;
            // The loader's plain "not found" for a bare name says nothing new.
            if (way.kind == SearchWay::Loader && reason.rfind(file + ": cannot open shared object file", 0) == 0)
                continue;
            failures += (failures.empty() ? "" : "; ") + reason;
        }
        if (failures.empty())
            failures = way.kind == SearchWay::Loader ? "libclntsh.so and its versioned names not found"
                                                     : "no libclntsh.so there";
        tried += "\n  " + way.where + ": " + failures;
    }
    if (std::getenv("ORACLE_HOME") == nullptr && std::getenv("SENNAVIK_OCI_LIBRARY") == nullptr)
        tried += "\n  ORACLE_HOME: not set";
    throw OciClientUnavailable("no Oracle client library could be loaded. Tried:" + tried
                               + "\n  Point SENNAVIK_OCI_LIBRARY at an Instant Client folder (or its libclntsh.so),"
                                 " set ORACLE_HOME to a full client, or add the client's folder to LD_LIBRARY_PATH.");
}

// The first error or warning an error handle holds, as Oracle words it.
std::string errorText(const OciLibrary& lib, void* handle, ub4 handleType, sb4& code)
{
    code = 0;
    OraText buf[3072] = {0};
    lib.errorGet(handle, 1, nullptr, &code, buf, sizeof buf, handleType);
    std::string text(reinterpret_cast<const char*>(buf));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The error of a failed call, as Oracle words it.
OraError errorOf(const OciLibrary& lib, sword rc, void* handle, ub4 handleType)
{
    if (rc == OCI_INVALID_HANDLE || !handle)
        return OraError(0, "OCI_INVALID_HANDLE: the Oracle client rejected a handle");
    sb4 code = 0;
    const std::string text = errorText(lib, handle, handleType, code);
    if (text.empty())
        return OraError::ora(code, "error without text from the Oracle client");
    return OraError(code, text);
}

// The client's words for a connection it has closed (end of file on the
// channel, not connected, contact lost): every later call on it would only
// answer ORA-03114, which no longer says why.
bool connectionClosed(int code)
{
    return code == 3113 || code == 3114 || code == 3135;
}

std::string stripTrailingBlanks(std::string s)
{
    const auto end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

// Oracle's 7-byte DATE as 'YYYY/MM/DD HH24:MI:SS', the form the local driver
// gives a bare date.
std::string dateText(const ub1* d)
{
    const int year = (d[0] - 100) * 100 + (d[1] - 100);
    char out[32];
    std::snprintf(out, sizeof out, "%04d/%02d/%02d %02d:%02d:%02d", year, d[2], d[3], d[4] - 1, d[5] - 1, d[6] - 1);
    return out;
}

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

// The bind names a statement uses (upper-cased, each once, in order), skipping
// string literals, quoted names and comments.
std::vector<std::string> bindNames(std::string_view sql)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = sql.find(c, i + 1);
            i = close == std::string_view::npos ? sql.size() : close; // '' inside a literal: two literals
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const std::size_t eol = sql.find('\n', i);
            i = eol == std::string_view::npos ? sql.size() : eol;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const std::size_t close = sql.find("*/", i + 2);
            i = close == std::string_view::npos ? sql.size() : close + 1;
        } else if (c == ':' && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
            std::size_t j = i + 1;
            while (j < sql.size() && isNameChar(sql[j]))
                ++j;
            std::string name = upperAscii(sql.substr(i + 1, j - i - 1));
            if (seen.insert(name).second)
                names.push_back(std::move(name));
            i = j - 1;
        }
    }
    return names;
}

// Interrupts a call that outlives the time-out, for clients without their
// own call time-out: one thread per session, armed around each call, which
// calls OCIBreak on the session when the deadline passes with the call still
// running. No OCIReset follows: Oracle documents it for non-blocking calls
// only, and every call here blocks.
class Watchdog {
public:
    Watchdog(const OciLibrary& lib, void* env, void* svc, unsigned timeoutMs)
        : m_lib(lib), m_svc(svc), m_timeout(timeoutMs)
    {
        // A handle of its own: the session's error handle belongs to the call.
        if (lib.handleAlloc(env, &m_err, OCI_HTYPE_ERROR, 0, nullptr) != OCI_SUCCESS)
            throw OraError(0, "OCIHandleAlloc failed for the time-out's error handle");
        m_thread = std::thread([this] { watch(); });
    }
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
        m_lib.handleFree(m_err, OCI_HTYPE_ERROR);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void arm()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_deadline = std::chrono::steady_clock::now() + m_timeout;
            m_armed = true;
            m_fired = false;
            ++m_call;
        }
        m_wake.notify_one();
    }
    // Ends the guard; true when the call was interrupted.
    bool disarm()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
        return m_fired;
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (!m_armed) {
                m_wake.wait(lock);
                continue;
            }
            const auto call = m_call;
            if (m_wake.wait_until(lock, m_deadline, [&] { return m_stop || !m_armed || m_call != call; }))
                continue;
            m_fired = true;
            m_armed = false;
            m_lib.breakCall(m_svc, m_err);
        }
    }

    const OciLibrary& m_lib;
    void* m_svc;
    void* m_err = nullptr;
    std::chrono::milliseconds m_timeout;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    std::uint64_t m_call = 0;
    bool m_armed = false;
    bool m_fired = false;
    bool m_stop = false;
    std::thread m_thread;
};

// The handles of one session, all allocated by the driver: the connection
// (server), the session, and the service context that joins them. They are
// freed only once nothing can use them any more: after the session has ended
// and the server is detached, and after the watchdog that could break a call
// on the service context has stopped.
struct SessionHandles {
    void* env = nullptr;
    void* err = nullptr;
    void* srv = nullptr;
    void* svc = nullptr;
    void* session = nullptr;
    bool attached = false; // OCIServerAttach succeeded
    bool begun = false;    // OCISessionBegin succeeded

    // Ends what was opened, each call through call (bounded by the watchdog
    // for a live session; as it comes for an abandoned log-on). The session
    // ends before its server is detached.
    template <typename Timed>
    void end(const OciLibrary& lib, Timed call)
    {
        if (begun) {
            call([&] { return lib.sessionEnd(svc, err, session, OCI_DEFAULT); });
            begun = false;
        }
        if (attached) {
            call([&] { return lib.serverDetach(srv, err, OCI_DEFAULT); });
            attached = false;
        }
    }
    // Frees every handle, the environment last. Only after end(), and only
    // when nothing else can reach them.
    void free(const OciLibrary& lib)
    {
        if (session)
            lib.handleFree(session, OCI_HTYPE_SESSION);
        if (svc)
            lib.handleFree(svc, OCI_HTYPE_SVCCTX);
        if (srv)
            lib.handleFree(srv, OCI_HTYPE_SERVER);
        if (err)
            lib.handleFree(err, OCI_HTYPE_ERROR);
        if (env)
            lib.handleFree(env, OCI_HTYPE_ENV);
        *this = SessionHandles{};
    }
};

// One open logon: environment, error handle, server, session and service context.
class OciConnection {
public:
    explicit OciConnection(Library lib) : m_library(std::move(lib)), m_lib(*m_library), m_timeoutMs(callTimeoutMs()) {}
    ~OciConnection()
    {
        // Nothing was written, so ending the session has nothing to commit.
        // Ending it and detaching are round trips like any other: over a dead
        // network only the time-out ends them, so both run under the
        // watchdog. The service context stays allocated until the watchdog
        // has stopped: a break that comes as a call returns finds a live
        // handle. Only then are the handles freed.
        if (m_h.attached) {
            try {
                runBlocking([&] { m_h.end(m_lib, [&](auto call) { timed(call); }); });
            } catch (...) {
            }
        }
        m_watchdog.reset();
        m_h.free(m_lib);
    }
    OciConnection(const OciConnection&) = delete;
    OciConnection& operator=(const OciConnection&) = delete;

    void logon(const std::string& tns, const std::string& user, const std::string& password);

    // Runs one statement. A query gives its rows; a statement of the
    // driver's own (setUp) is run whatever its kind and gives nothing.
    std::unique_ptr<OraDynaset> run(std::string_view sql, const OraParameters* params, bool ownStatement = false);

    void commit()
    {
        m_timedOut = false;
        throwIfClosed();
        check(timed([&] { return m_lib.transCommit(m_h.svc, m_h.err, OCI_DEFAULT); }));
    }

    // Where the log says a call ran: "'LIVE' as PERFSTAT".
    std::string where() const { return "'" + m_tns + "' as " + m_user; }

    void setAction(std::string_view action) noexcept
    {
        if (!m_h.begun)
            return;
        // The server keeps 32 bytes of it: cut there, on a character's edge.
        std::size_t n = std::min<std::size_t>(action.size(), 32);
        while (n > 0 && n < action.size() && (static_cast<unsigned char>(action[n]) & 0xC0) == 0x80)
            --n;
        m_lib.attrSet(m_h.session, OCI_HTYPE_SESSION, const_cast<char*>(action.data()), static_cast<ub4>(n),
                      OCI_ATTR_ACTION, m_h.err);
    }

private:
    void check(sword rc)
    {
        if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO)
            throw failure(errorOf(m_lib, rc, m_h.err, OCI_HTYPE_ERROR));
    }

    // The error of a failed call, saying so when the call time-out ended it
    // (the client's ORA-03156, the watchdog's break, or an error that came
    // only once the time-out had passed). A connection the client reports
    // closed stays closed: it is remembered for the calls after it.
    OraError failure(OraError e)
    {
        if (m_timedOut || e.code() == 3156)
            e.addContext("the call time-out of " + secondsText(m_timeoutMs) + " (SENNAVIK_CALL_TIMEOUT) passed");
        if (connectionClosed(e.code()) && m_closed.empty()) {
            m_closed = e.what();
            m_closedCode = e.code();
        }
        return e;
    }

    // A closed connection fails every statement, and a read transaction's
    // end, at once with the client's text of why it closed, rather than
    // sending them into a connection the client knows is gone (which answers
    // only "ORA-03114: not connected to ORACLE"): the user logs on again.
    void throwIfClosed() const
    {
        if (m_closed.empty())
            return;
        OraError e(m_closedCode, m_closed);
        e.addContext("the connection was closed by the client earlier; log on again");
        throw e;
    }

    // A call that waits on the server, under the watchdog when the session
    // has one (otherwise the client's own call time-out bounds it).
    template <typename Call>
    sword timed(Call call)
    {
        const auto start = std::chrono::steady_clock::now();
        if (m_watchdog)
            m_watchdog->arm();
        const sword rc = call();
        const bool broken = m_watchdog && m_watchdog->disarm();
        m_timedOut = broken || (m_timeoutMs > 0 && std::chrono::steady_clock::now() - start
                                                       >= std::chrono::milliseconds(m_timeoutMs));
        return rc;
    }

    sword logonWithin(const std::string& tns);
    void startTimeouts();

    const Library m_library;
    const OciLibrary& m_lib;
    const unsigned m_timeoutMs;
    std::string m_tns;
    std::string m_user;
    bool m_timedOut = false; // the current call ran into the time-out
    std::string m_closed;    // the client's text when it closed the connection
    int m_closedCode = 0;
    SessionHandles m_h;
    std::unique_ptr<Watchdog> m_watchdog;
};

// The log-ons abandoned at the time-out that still run on their own threads.
// Each thread holds this and the library it calls: neither is freed under
// it, whenever the program ends.
struct AbandonedLogons {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    unsigned boundMs = 0; // the longest call time-out of them, at most kExitWaitMs
};

// How long the program's exit waits at most for a log-on still inside the
// client: a user who tried an unreachable host and quits should not wait a
// whole call time-out (a minute by default) for a window already gone.
constexpr unsigned kExitWaitMs = 2000;

std::shared_ptr<AbandonedLogons> abandonedLogons()
{
    static const auto all = std::make_shared<AbandonedLogons>();
    return all;
}

// At the program's exit: a log-on still running is inside the client, whose
// own state the exit is about to tear down (and then the program's). Exit
// waits for them, for one call time-out and two seconds at most; past that
// the process ends at once with the status it was ending with, its output
// flushed, rather than destroy what a running log-on uses.
void waitForAbandonedLogons(int status, void*)
{
    const auto all = abandonedLogons();
    std::unique_lock<std::mutex> lock(all->mutex);
    if (all->ended.wait_for(lock, std::chrono::milliseconds(all->boundMs), [&] { return all->running == 0; }))
        return;
    const int running = all->running;
    lock.unlock();
    logLine("exit with " + std::to_string(running) + " abandoned log-on(s) still inside the Oracle client after "
            + secondsText(all->boundMs) + ": the process ends without tearing the client down");
    std::fflush(nullptr);
    std::_Exit(status);
}

// Counts a log-on abandoned at a time-out of timeoutMs, until its thread
// ends. The first makes the program's exit wait for them; registered now,
// after the client library was loaded, the wait comes before the exit tears
// the library down.
void abandonLogon(AbandonedLogons& all, unsigned timeoutMs)
{
    static std::once_flag atExit;
    std::call_once(atExit, [] { on_exit(waitForAbandonedLogons, nullptr); });
    const std::lock_guard<std::mutex> lock(all.mutex);
    ++all.running;
    all.boundMs = std::max(all.boundMs, std::min(timeoutMs, kExitWaitMs));
}

// The log-on (attaching to the server, beginning the session) runs on a
// thread of its own: until the server is attached there is no handle to
// break it with, so a log-on that outlives the time-out is left to finish
// there (it then ends what it opened and frees every handle) while the
// caller fails with ORA-12170.
sword OciConnection::logonWithin(const std::string& tns)
{
    auto call = [tns](const OciLibrary& lib, SessionHandles& h) {
        sword rc = lib.serverAttach(h.srv, h.err, reinterpret_cast<const OraText*>(tns.data()),
                                    static_cast<sb4>(tns.size()), OCI_DEFAULT);
        if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO)
            return rc;
        h.attached = true;
        rc = lib.attrSet(h.svc, OCI_HTYPE_SVCCTX, h.srv, 0, OCI_ATTR_SERVER, h.err);
        if (rc != OCI_SUCCESS)
            return rc;
        // A statement cache for the session: a text is parsed once.
        rc = lib.sessionBegin(h.svc, h.err, h.session, OCI_CRED_RDBMS, OCI_STMT_CACHE);
        if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO)
            return rc;
        h.begun = true;
        const sword set = lib.attrSet(h.svc, OCI_HTYPE_SVCCTX, h.session, 0, OCI_ATTR_SESSION, h.err);
        return set == OCI_SUCCESS ? rc : set;
    };
    if (m_timeoutMs == 0)
        return call(m_lib, m_h);
    struct Pending {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
        sword rc = OCI_ERROR;
        SessionHandles h;
    };
    auto pending = std::make_shared<Pending>();
    pending->h = m_h;
    const std::shared_ptr<AbandonedLogons> abandoned = abandonedLogons();
    std::thread worker([pending, call, lib = m_library, abandoned] {
        SessionHandles h = pending->h;
        const sword rc = call(*lib, h);
        std::unique_lock<std::mutex> lock(pending->mutex);
        if (!pending->abandoned) {
            pending->rc = rc;
            pending->h = h;
            pending->finished = true;
            lock.unlock();
            pending->done.notify_one();
            return;
        }
        lock.unlock();
        // Nobody waits for it: end what it opened, then free it all.
        h.end(*lib, [](auto c) { c(); });
        h.free(*lib);
        {
            const std::lock_guard<std::mutex> count(abandoned->mutex);
            --abandoned->running;
        }
        abandoned->ended.notify_all();
    });
    std::unique_lock<std::mutex> lock(pending->mutex);
    if (!pending->done.wait_for(lock, std::chrono::milliseconds(m_timeoutMs), [&] { return pending->finished; })) {
        abandonLogon(*abandoned, m_timeoutMs);
        pending->abandoned = true;
        lock.unlock();
        worker.detach();
        m_h = SessionHandles{}; // the log-on's thread frees them
        OraError e = OraError::ora(12170, "TNS:Connect timeout occurred");
        e.addContext("the call time-out of " + secondsText(m_timeoutMs) + " (SENNAVIK_CALL_TIMEOUT) passed");
        throw e;
    }
    lock.unlock();
    // A log-on in time leaves no thread behind, not even one still ending
    // (LeakSanitizer's check at exit can trip over a thread in its exit).
    worker.join();
    m_h = pending->h;
    return pending->rc;
}

void OciConnection::logon(const std::string& tns, const std::string& user, const std::string& password)
{
    m_tns = tns;
    m_user = user;
    // UTF-8 both ways whatever NLS_LANG says: the program's text is UTF-8.
    // Threaded: calls come from the caller's thread, the log-on's and the
    // watchdog's.
    sword rc = m_lib.envNlsCreate(&m_h.env, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                                  OCI_AL32UTF8, OCI_AL32UTF8);
    if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO) {
        if (m_h.env)
            throw errorOf(m_lib, rc, m_h.env, OCI_HTYPE_ENV);
        throw OraError(0, "OCIEnvNlsCreate failed (" + std::to_string(rc) + "): the Oracle client could not "
                              "start; check ORACLE_HOME and TNS_ADMIN");
    }
    rc = m_lib.handleAlloc(m_h.env, &m_h.err, OCI_HTYPE_ERROR, 0, nullptr);
    if (rc != OCI_SUCCESS)
        throw errorOf(m_lib, rc, m_h.env, OCI_HTYPE_ENV);
    for (auto [handle, type] : {std::pair{&m_h.srv, OCI_HTYPE_SERVER}, std::pair{&m_h.svc, OCI_HTYPE_SVCCTX},
                                std::pair{&m_h.session, OCI_HTYPE_SESSION}})
        if (m_lib.handleAlloc(m_h.env, handle, type, 0, nullptr) != OCI_SUCCESS)
            throw errorOf(m_lib, OCI_ERROR, m_h.env, OCI_HTYPE_ENV);
    check(m_lib.attrSet(m_h.session, OCI_HTYPE_SESSION, const_cast<char*>(user.data()),
                        static_cast<ub4>(user.size()), OCI_ATTR_USERNAME, m_h.err));
    check(m_lib.attrSet(m_h.session, OCI_HTYPE_SESSION, const_cast<char*>(password.data()),
                        static_cast<ub4>(password.size()), OCI_ATTR_PASSWORD, m_h.err));
    rc = logonWithin(tns);
    // Every round trip from here is bounded, a refused log-on's detach (over
    // a network that died after the attach) as much as the statements.
    if (m_h.attached)
        startTimeouts();
    if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO)
        throw errorOf(m_lib, rc, m_h.err, OCI_HTYPE_ERROR);
    if (rc == OCI_SUCCESS_WITH_INFO) { // e.g. ORA-28002: the password will expire
        sb4 code = 0;
        logLine("logon to " + where() + ": " + errorText(m_lib, m_h.err, OCI_HTYPE_ERROR, code));
    }
    static const char kModule[] = "Sennavik";
    check(m_lib.attrSet(m_h.session, OCI_HTYPE_SESSION, const_cast<char*>(kModule), sizeof kModule - 1,
                        OCI_ATTR_MODULE, m_h.err));
    // Every statement a section runs, with room to spare.
    ub4 cacheSize = 100;
    check(m_lib.attrSet(m_h.svc, OCI_HTYPE_SVCCTX, &cacheSize, sizeof cacheSize, OCI_ATTR_STMTCACHESIZE, m_h.err));
    // Numbers reach the caller as text: make their decimal mark a period
    // whatever territory NLS_LANG names.
    run("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'", nullptr, true);
}

// An 18c client or later bounds each round trip itself (OCI_ATTR_CALL_TIMEOUT,
// failing with its own ORA- text); an older one gets the watchdog. The
// client's version is asked at each log-on.
void OciConnection::startTimeouts()
{
    if (m_timeoutMs == 0)
        return;
    if (clientMajor(m_lib) >= 18) {
        ub4 ms = m_timeoutMs;
        if (m_lib.attrSet(m_h.svc, OCI_HTYPE_SVCCTX, &ms, sizeof ms, OCI_ATTR_CALL_TIMEOUT, m_h.err) == OCI_SUCCESS)
            return;
    }
    m_watchdog = std::make_unique<Watchdog>(m_lib, m_h.env, m_h.svc, m_timeoutMs);
}

struct Column {
    std::string name;
    ub2 type = 0;
    std::vector<char> buffer;
    sb2 indicator = 0;
    ub2 length = 0;
    ub2 rcode = 0;
};

struct BindValue {
    std::string text;
    std::int64_t integer = 0;
    double real = 0;
    sb2 indicator = 0;
};

std::unique_ptr<OraDynaset> OciConnection::run(std::string_view sql, const OraParameters* params, bool ownStatement)
{
    m_timedOut = false;
    throwIfClosed();
    // From the session's statement cache: a text seen before is not parsed again.
    void* stmt = nullptr;
    check(m_lib.stmtPrepare2(m_h.svc, &stmt, m_h.err, reinterpret_cast<const OraText*>(sql.data()),
                             static_cast<ub4>(sql.size()), nullptr, 0, OCI_NTV_SYNTAX, OCI_DEFAULT));
    struct StmtGuard {
        const OciLibrary& lib;
        void* stmt;
        void* err;
        ~StmtGuard() { lib.stmtRelease(stmt, err, nullptr, 0, OCI_DEFAULT); }
    } guard{m_lib, stmt, m_h.err};

    ub2 type = 0;
    check(m_lib.attrGet(stmt, OCI_HTYPE_STMT, &type, nullptr, OCI_ATTR_STMT_TYPE, m_h.err));
    // The program only reads: anything but a query is refused before it
    // reaches the server (bar the driver's own session set-up).
    if (!ownStatement && type != OCI_STMT_SELECT)
        throw OraError(0, "only queries are run: the statement is not a SELECT");
    // Bind by name every name the statement uses; the collection may hold more.
    std::deque<BindValue> values; // stable addresses until the last fetch
    for (const std::string& name : bindNames(sql)) {
        const OraParameter* p = params ? params->find(name) : nullptr;
        if (!p)
            throw OraError::ora(1008, "not all variables bound");
        BindValue& v = values.emplace_back();
        void* where = nullptr;
        sb4 size = 0;
        ub2 dty = SQLT_STR;
        if (p->value().empty()) {
            v.indicator = -1; // '' is NULL, as in Oracle
            v.text = "";
            where = v.text.data();
            size = 1;
        } else if (p->serverType() == ORATYPE_NUMBER) {
            const std::string& t = p->value();
            errno = 0;
            char* end = nullptr;
            const long long i = std::strtoll(t.c_str(), &end, 10);
            if (end && *end == '\0' && errno == 0) {
                v.integer = i;
                where = &v.integer;
                size = sizeof v.integer;
                dty = 3; // SQLT_INT
            } else {
                end = nullptr;
                v.real = std::strtod(t.c_str(), &end);
                if (!end || *end != '\0' || t.find_first_of("xXpPnNiI") != std::string::npos)
                    throw OraError::ora(1722, "invalid number");
                where = &v.real;
                size = sizeof v.real;
                dty = 4; // SQLT_FLT
            }
        } else {
            v.text = p->value();
            where = v.text.data();
            size = static_cast<sb4>(v.text.size() + 1);
        }
        void* bind = nullptr;
        const std::string placeholder = ":" + name;
        check(m_lib.bindByName(stmt, &bind, m_h.err, reinterpret_cast<const OraText*>(placeholder.data()),
                               static_cast<sb4>(placeholder.size()), where, size, dty, &v.indicator, nullptr,
                               nullptr, 0, nullptr, OCI_DEFAULT));
    }

    if (type == OCI_STMT_SELECT) {
        ub4 prefetch = 200;
        check(m_lib.attrSet(stmt, OCI_HTYPE_STMT, &prefetch, sizeof prefetch, OCI_ATTR_PREFETCH_ROWS, m_h.err));
    }
    // A query is executed with zero iterations: its rows come with the fetches.
    check(timed([&] {
        return m_lib.stmtExecute(m_h.svc, stmt, m_h.err, type == OCI_STMT_SELECT ? 0 : 1, 0, nullptr, nullptr,
                                 OCI_DEFAULT);
    }));
    if (type != OCI_STMT_SELECT)
        return nullptr;

    ub4 count = 0;
    check(m_lib.attrGet(stmt, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT, m_h.err));
    std::deque<Column> columns;
    for (ub4 pos = 1; pos <= count; ++pos) {
        void* param = nullptr;
        check(m_lib.paramGet(stmt, OCI_HTYPE_STMT, m_h.err, &param, pos));
        Column& c = columns.emplace_back();
        ub2 dataType = 0;
        ub2 dataSize = 0;
        OraText* name = nullptr;
        ub4 nameLen = 0;
        sword rc = m_lib.attrGet(param, OCI_DTYPE_PARAM, &dataType, nullptr, OCI_ATTR_DATA_TYPE, m_h.err);
        if (rc == OCI_SUCCESS)
            rc = m_lib.attrGet(param, OCI_DTYPE_PARAM, &dataSize, nullptr, OCI_ATTR_DATA_SIZE, m_h.err);
        if (rc == OCI_SUCCESS)
            rc = m_lib.attrGet(param, OCI_DTYPE_PARAM, &name, &nameLen, OCI_ATTR_NAME, m_h.err);
        if (rc == OCI_SUCCESS && name)
            c.name.assign(reinterpret_cast<const char*>(name), nameLen);
        m_lib.descriptorFree(param, OCI_DTYPE_PARAM);
        check(rc);
        if (dataType == SQLT_DAT) {
            c.type = SQLT_DAT;
            c.buffer.resize(7);
        } else {
            // Everything else as text, converted by the client: numbers in
            // Oracle's own form, RAW as hex. The size is in the server's
            // bytes: a character may take up to four in UTF-8 (a Shift-JIS
            // kanji of two takes three). A LONG reports no size.
            c.type = SQLT_STR;
            const std::size_t size = dataSize == 0 ? 32768 : std::max<std::size_t>(dataSize * 4u + 1, 256);
            c.buffer.resize(size);
        }
        void* define = nullptr;
        check(m_lib.defineByPos(stmt, &define, m_h.err, pos, c.buffer.data(), static_cast<sb4>(c.buffer.size()),
                                c.type, &c.indicator, &c.length, &c.rcode, OCI_DEFAULT));
    }

    std::vector<std::string> names;
    for (const Column& c : columns)
        names.push_back(c.name);
    std::vector<std::vector<std::optional<std::string>>> rows;
    for (;;) {
        const sword rc = timed([&] { return m_lib.stmtFetch2(stmt, m_h.err, 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT); });
        if (rc == OCI_NO_DATA)
            break;
        // With info but nothing cut (ORA-24347, a NULL skipped by an
        // aggregate) the row is whole; a value that was cut fails the query.
        check(rc);
        for (const Column& c : columns)
            if (c.rcode == ORA_TRUNCATED || c.indicator == -2 || c.indicator > 0)
                throw OraError::ora(ORA_TRUNCATED, "fetched column value was truncated (column " + c.name + ")");
        auto& row = rows.emplace_back();
        for (const Column& c : columns) {
            if (c.indicator == -1)
                row.emplace_back(std::nullopt);
            else if (c.type == SQLT_DAT)
                row.emplace_back(dateText(reinterpret_cast<const ub1*>(c.buffer.data())));
            else
                row.emplace_back(stripTrailingBlanks(std::string(c.buffer.data(), strnlen(c.buffer.data(), c.buffer.size()))));
        }
    }
    return std::make_unique<OraDynaset>(std::move(names), std::move(rows));
}

// Every call that waits on the server goes through runBlocking, one
// statement (prepare, execute and every fetch) at a time.
class OciBackend : public Backend {
public:
    explicit OciBackend(std::unique_ptr<OciConnection> connection) : m_connection(std::move(connection)) {}
    std::unique_ptr<OraDynaset> query(std::string_view sql, const OraParameters& params) override
    {
        std::unique_ptr<OraDynaset> rows;
        try {
            runBlocking([&] {
                endUnended();
                rows = m_connection->run(sql, &params);
            });
        } catch (OraError& e) {
            e.addContext("statement on " + m_connection->where());
            throw;
        }
        return rows;
    }
    // One read-only transaction: every query of it reads the database as it
    // was when it began, as the local file's reads see one snapshot.
    void beginRead() noexcept override
    {
        try {
            runBlocking([&] {
                endUnended();
                m_connection->run("SET TRANSACTION READ ONLY", nullptr, true);
            });
            m_readOnly = true;
        } catch (const std::exception& e) {
            // The server may have begun it all the same (its reply came
            // after the time-out): it is ended before anything reads.
            m_unended = true;
            logLine("read-only transaction on " + m_connection->where()
                    + " not begun, each query reads on its own: " + e.what());
        }
    }
    void endRead() noexcept override
    {
        if (!std::exchange(m_readOnly, false))
            return;
        try {
            runBlocking([&] { m_connection->commit(); });
        } catch (const std::exception& e) {
            // The server may still hold it (a COMMIT the time-out broke):
            // it is ended before anything else reads.
            m_unended = true;
            logLine("read-only transaction on " + m_connection->where() + " not ended: " + e.what());
        }
    }
    void setAction(std::string_view action) noexcept override { m_connection->setAction(action); }

private:
    // A read transaction whose SET TRANSACTION or COMMIT failed (the server
    // may have run it) is committed before the next statement or read
    // transaction: no query reads inside it (its old snapshot, or SET
    // TRANSACTION refused with ORA-01453). Until that succeeds, every
    // statement fails with its error. On a connection the client closed,
    // nothing is sent: the statement fails as it would.
    void endUnended()
    {
        if (!m_unended)
            return;
        m_connection->commit();
        m_unended = false;
    }

    std::unique_ptr<OciConnection> m_connection;
    bool m_readOnly = false;
    bool m_unended = false; // a read transaction's begin or end failed: it may be open still
};

} // namespace

OciClientUnavailable::OciClientUnavailable(std::string reason) : OraError(0, reason), m_reason(std::move(reason)) {}

std::shared_ptr<OraDatabase> openOracleClient(const std::string& tnsName, const std::string& user,
                                              const std::string& password)
{
    auto connection = std::make_unique<OciConnection>(findLibrary());
    try {
        runBlocking([&] { connection->logon(tnsName, user, password); });
    } catch (OraError& e) {
        e.addContext("logon to " + connection->where());
        throw;
    }
    return std::make_shared<OraDatabase>(std::make_unique<OciBackend>(std::move(connection)));
}

} // namespace oradb

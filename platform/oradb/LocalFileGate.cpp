#include "LocalFileGate.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <sqlite3.h>
#include <sys/stat.h>

#include "BesideVfs.h"
#include "CallTimeout.h"
#include "EngineMemory.h"
#include "LocalErrors.h"
#include "LocalOpenSettings.h"
#include "RepositoryLocator.h"
#include "RepositorySchema.h"
#include "xlate/Translator.h"

namespace oradb::local {
namespace {


// A file of that suffix beside the repository, not empty (or not to be
// looked at).
bool besideIt(const std::filesystem::path& file, const char* suffix)
{
    std::error_code ec;
    std::filesystem::path beside = file;
    beside += suffix;
    const bool there = std::filesystem::exists(beside, ec);
    return ec || (there && (std::filesystem::file_size(beside, ec) != 0 || ec));
}

// What the log-on keeps of the header it checked: whether the file is in
// WAL mode, and the engine's change counter.
struct HeaderMarks {
    bool wal = false;
    std::uint32_t counter = 0;
};

// The header's first 100 bytes (fewer when the file holds fewer).
struct HeaderBytes {
    unsigned char h[100] = {};
    bool whole = false;
};

// The header tells an SQLite file and its size: checked before the engine
// reads it, so that a wrong or cut file gets a message that says so.
HeaderMarks checkHeaderBytes(const std::filesystem::path& file, const HeaderBytes& header, std::uintmax_t size)
{
    const unsigned char* h = header.h;
    static constexpr char kMagic[] = "SQLite format 3";
    if (!header.whole || !std::equal(kMagic, kMagic + 16, h))
        throw badFile(file, "not a repository file (not an SQLite database)");
    const std::uint32_t pageSize = (h[16] << 8 | h[17]) == 1 ? 65536u : static_cast<std::uint32_t>(h[16] << 8 | h[17]);
    const auto be32 = [&](int at) {
        return static_cast<std::uint32_t>(h[at]) << 24 | static_cast<std::uint32_t>(h[at + 1]) << 16
             | static_cast<std::uint32_t>(h[at + 2]) << 8 | h[at + 3];
    };
    const std::uint32_t pages = be32(28);
    const bool pagesValid = pages != 0 && be32(24) == be32(92);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        throw badFile(file, "the file is damaged (bad page size)");
    const std::uintmax_t headerSize = static_cast<std::uintmax_t>(pages) * pageSize;
    if (pagesValid && size < headerSize)
        throw badFile(file, "the file is truncated (" + std::to_string(size) + " bytes)");
    // Bytes no page of the file holds: written past its end by something
    // other than the engine (an append, a copy onto a longer file). A
    // writer in the middle of its transaction (its journal beside the file,
    // live or left hot by a crash) has pages there the header counts at its
    // commit: the engine's read then says which (a lock, a hot journal).
    if (pagesValid && size > headerSize && !besideIt(file, "-journal") && !besideIt(file, "-wal"))
        throw badFile(file, "the file holds " + std::to_string(size - headerSize) + " bytes past the "
                                + std::to_string(headerSize) + " its header gives (" + std::to_string(size)
                                + " bytes)");
    if (size % pageSize != 0)
        throw badFile(file, "the file's " + std::to_string(size) + " bytes are not a whole number of its "
                                + std::to_string(pageSize) + "-byte pages");
    // The repository's text is UTF-8 (the engine's default, and what
    // createRepositorySchema writes): a header naming another encoding would
    // have the engine read the schema's and the rows' text as that one.
    if (const std::uint32_t encoding = be32(56); encoding != 1)
        throw badFile(file, "the header gives the text encoding "
                                + std::string(encoding == 2   ? "UTF-16le"
                                              : encoding == 3 ? "UTF-16be"
                                                              : "number " + std::to_string(encoding))
                                + ", but a repository's text is UTF-8"
                                + (encoding == 2 || encoding == 3
                                       ? ": " + repositoryRemedyText({RepositoryRemedy::Rewrite}, file.filename().string())
                                       : std::string()));
    return {h[18] == 2 || h[19] == 2, be32(24)};
}

// The header of the file at the path, before the engine opens it.
HeaderMarks checkHeader(const std::filesystem::path& file)
{
    if (const auto fault = repositoryFileFault(file))
        throw badFile(file, *fault);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        throw badFile(file, "the file cannot be read");
    HeaderBytes header;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw badFile(file, "the file cannot be read");
    in.read(reinterpret_cast<char*>(header.h), sizeof header.h);
    header.whole = in.gcount() == static_cast<std::streamsize>(sizeof header.h);
    return checkHeaderBytes(file, header, size);
}

// The command, run in the file's folder, that plays what its -wal holds
// into it and leaves it in rollback-journal mode, the -wal removed.
std::string leaveWalModeCommand(const std::filesystem::path& file)
{
    return "sqlite3 " + shellWord(file.filename().string()) + " 'PRAGMA journal_mode=DELETE'";
}

// The refusal of a file beside which a -wal holds something: in WAL mode
// (its header says so), its last changes may be there; in rollback-journal
// mode, it is a WAL file left behind (by a writer that crashed, or copied
// beside the file), which the engine would still read through. Either with
// the command that plays it into the file and removes it.
std::string walRefusal(const std::filesystem::path& file, bool walMode)
{
    std::filesystem::path wal = file;
    wal += "-wal";
    if (!walMode)
        return wal.filename().string() + " lies beside it, a WAL file left behind, but the repository is not in WAL "
             + "mode: run \"" + leaveWalModeCommand(file)
             + "\" in its folder (it plays what the WAL file holds into the repository and removes it), then try "
               "again";
    return "the repository is in WAL mode and its last changes are still in " + wal.filename().string()
         + ": open it once with the program that wrote it, or run \"" + leaveWalModeCommand(file)
         + "\" in its folder, then try again";
}

// A repository left in WAL mode: even a read-only open would create -wal and
// -shm files beside it (and fails in a read-only folder). Without a -wal file
// its content is all in the file itself and is read as an immutable file;
// with one, part of it is still in that file and the repository is refused.
void checkWal(const std::filesystem::path& file)
{
    if (const auto fault = walBesideFault(file))
        throw badFile(file, *fault);
}

// The connections' files: the system's own, except that a WAL file is never
// opened. A file another program switches to WAL mode while it is open (or
// a -wal file beside it) would have the engine create NAME.db-wal and
// NAME.db-shm beside the repository, which this program never writes, and
// read on through them; the engine's read fails instead (SQLITE_CANTOPEN),
// and the driver says why (walFault). A file in WAL mode at log-on is
// opened immutable, which opens no WAL.
sqlite3_vfs* g_systemVfs = nullptr;

int openNoWal(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    if (flags & SQLITE_OPEN_WAL)
        return SQLITE_CANTOPEN;
    return openBesideFile(g_systemVfs, vfs, name, file, flags, outFlags);
}

// Registered once, after the engine's settings (prepareEngine).
const char* repositoryVfs()
{
    static const char* const name = [] {
        static sqlite3_vfs vfs;
        return registerSystemVfsAs(vfs, "sennavik-nowal", &openNoWal, g_systemVfs);
    }();
    return name;
}

// A rollback journal left beside the file by a write that was cut short
// (a "hot" journal): the engine must play it back before the file can be
// read, which needs write access this driver never takes. Named as such,
// with the command that plays it back.
void checkHotJournal(const std::filesystem::path& file)
{
    if (const auto fault = hotJournalFault(file))
        throw badFile(file, *fault);
}

// What the engine could not read of the file's marks or schema: a lock, the
// time-out and the memory bound are each named as such, anything else is a
// damaged file.
OraError schemaReadError(const std::filesystem::path& file, int rc, const std::string& message)
{
    if (isBusy(rc))
        return busyError();
    if (isInterrupt(rc))
        return timedOut();
    if (isNoMemory(rc))
        return outOfMemory(message);
    return badFile(file, "the file is damaged (" + message + ")");
}

// The first column of the one row of `sql` as a number.
int pragmaInt(sqlite3* db, const std::filesystem::path& file, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    int v = 0;
    int r = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (r == SQLITE_OK && (r = sqlite3_step(st)) == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    else if (r == SQLITE_DONE)
        r = SQLITE_OK;
    const std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if ((r & 0xff) == SQLITE_READONLY)
        checkHotJournal(file);
    if ((r & 0xff) == SQLITE_CANTOPEN)
        if (const auto wal = walFault(file))
            throw badFile(file, *wal);
    if (r != SQLITE_OK && r != SQLITE_ROW)
        throw schemaReadError(file, r, message);
    return v;
}

// The schema is exactly the one written now (RepositorySchema.h): anything
// else is refused before a statement runs, with the command that mends the
// file when one does (an earlier form, the planner's statistics).
void checkSchema(sqlite3* db, const std::filesystem::path& file)
{
    std::optional<std::string> fault;
    RepositoryRemedy remedy;
    try {
        fault = repositorySchemaFault(db, &remedy);
    } catch (const SchemaReadError& e) {
        throw schemaReadError(file, e.rc, e.what());
    }
    if (!fault)
        return;
    const std::string mend = repositoryRemedyText(remedy, file.filename().string());
    throw badFile(file, *fault + (mend.empty() ? "" : ": " + mend));
}

// Before the engine loads the schema, whose cost grows with the square of
// the number of objects in it: a file holding more than a repository does
// is refused from a few pages of it.
void checkSchemaSize(sqlite3* db, const std::filesystem::path& file)
{
    std::optional<std::string> fault;
    try {
        fault = repositorySchemaSizeFault(db);
    } catch (const SchemaReadError& e) {
        throw schemaReadError(file, e.rc, e.what());
    }
    if (fault)
        throw badFile(file, *fault);
}

} // namespace

FileIdentity fileIdentity(const std::filesystem::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return {};
    return {st.st_dev,         st.st_ino,          static_cast<std::uintmax_t>(st.st_size),
            st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec,
            st.st_ctim.tv_nsec};
}

std::optional<std::string> walFault(const std::filesystem::path& file)
{
    unsigned char h[20] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const bool walHeader = in.gcount() == static_cast<std::streamsize>(sizeof h) && (h[18] == 2 || h[19] == 2);
    if (auto fault = walBesideFault(file, walHeader))
        return fault;
    // Switched to WAL mode while the connection, opened with locks, held
    // the file, its -wal gone with its writer: a log-on reads it (without
    // locks), as does the next read once it is back in rollback-journal mode.
    if (walHeader)
        return "the repository was switched to WAL mode while it was open: log on again to read it, or run \""
             + leaveWalModeCommand(file) + "\" in its folder, then try again";
    return std::nullopt;
}

std::optional<std::string> walBesideFault(const std::filesystem::path& file, bool walMode)
{
    std::uintmax_t size = 0;
    if (auto fault = besideFileFault(file, "-wal", &size))
        return fault;
    if (size != 0)
        return walRefusal(file, walMode);
    return std::nullopt;
}

void checkRepositoryFile(sqlite3* db, const std::filesystem::path& file)
{
    // The header's marks take the read lock without reading the schema.
    if (pragmaInt(db, file, "PRAGMA application_id") != kRepositoryApplicationId)
        throw badFile(file, "not a Sennavik repository");
    checkSchemaSize(db, file);
    // Reading the schema catches a damaged first page or catalogue.
    pragmaInt(db, file, "SELECT count(*) FROM sqlite_schema");
    const int version = pragmaInt(db, file, "PRAGMA user_version");
    if (version != kRepositorySchemaVersion)
        throw badFile(file, "repository schema version " + std::to_string(version) + ", this program reads version "
                                + std::to_string(kRepositorySchemaVersion));
    checkSchema(db, file);
}

// The log-on's deadline: the call time-out from the start of its checks.
class OpenDeadline {
public:
    OpenDeadline() : m_timeout(callTimeoutMs()), m_end(std::chrono::steady_clock::now() + m_timeout) {}
    bool armed() const { return m_timeout.count() > 0; }
    static int progress(void* self)
    {
        return std::chrono::steady_clock::now() > static_cast<OpenDeadline*>(self)->m_end ? 1 : 0;
    }

private:
    std::chrono::milliseconds m_timeout;
    std::chrono::steady_clock::time_point m_end;
};
constexpr int kOpenProgressSteps = 1000;

namespace {

// The connection's own open handle of its file (nullptr when it has none).
sqlite3_file* mainFile(sqlite3* db)
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return nullptr;
    return f;
}

} // namespace

std::uint32_t changeCounter(sqlite3* db)
{
    unsigned char h[28] = {};
    sqlite3_file* f = mainFile(db);
    if (!f || f->pMethods->xRead(f, h, sizeof h, 0) != SQLITE_OK)
        return 0;
    return static_cast<std::uint32_t>(h[24]) << 24 | static_cast<std::uint32_t>(h[25]) << 16
         | static_cast<std::uint32_t>(h[26]) << 8 | h[27];
}

void checkOpenRepositoryFile(sqlite3* db, const std::filesystem::path& file)
{
    HeaderBytes header;
    sqlite3_int64 size = 0;
    sqlite3_file* f = mainFile(db);
    if (!f || f->pMethods->xFileSize(f, &size) != SQLITE_OK)
        throw badFile(file, "the file cannot be read");
    const int rc = f->pMethods->xRead(f, header.h, sizeof header.h, 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        throw badFile(file, "the file cannot be read");
    header.whole = rc == SQLITE_OK;
    checkHeaderBytes(file, header, static_cast<std::uintmax_t>(size));
    checkRepositoryFile(db, file);
}

namespace {

// The file as a log-on looks at it before its checks and at their end.
struct LogOnLook {
    FileIdentity identity;
    std::uint32_t counter = 0;
    bool operator==(const LogOnLook&) const = default;
};

// One log-on's open and checks of the file, whose identity was `identity`
// when they began: the connection, or none when the file moved before they
// ended (looked at with the read lock still held, so that only a write the
// engine's locks do not see moves it: a copy over the file, a rename over
// it). The change counter is read once the header's check has found a
// regular file (a FIFO is never opened); a copy landing before it moved
// the identity taken before. A refusal, whatever it says, is the file's
// only if the file has not moved since the checks began: a copy landing
// over it while they read it (cut short for an instant, or its pages read
// beside those of the file it replaces) makes the header, the engine or
// the read of the owner account find a truncated or damaged file, or none
// with an account, that is no file at all, and it is checked again as it
// now is. A try after one the file moved under (`moved`) takes nothing
// found before the engine reads the file (its kind, its header) for the
// file's: a copy under way when the try before ended (cut short at its
// last read) may still be, its header counting pages not written yet; the
// log-on tries again, and one that finds the file so at each of its tries
// refuses it as changing, never as truncated or damaged.
std::optional<Opened> openOnce(const std::filesystem::path& file, const FileIdentity& identity, bool moved,
                               const std::function<void(sqlite3*)>& thenRead)
{
    HeaderMarks header;
    try {
        header = checkHeader(file);
    } catch (const OraError&) {
        if (moved || fileIdentity(file) != identity)
            return std::nullopt;
        throw;
    }
    const bool wal = header.wal;
    const LogOnLook before{identity, header.counter};
    if (wal)
        checkWal(file);
    // A series runs one small statement per interval, thousands in a row:
    // the engine's bookkeeping around each is a fair share of its cost. The
    // settings that cut it process-wide can only be made before the library
    // starts (EngineMemory.h); the connection takes no lock, as only the
    // thread that opened it uses it.
    prepareEngine();
    sqlite3* db = nullptr;
    // immutable: SQLite takes no locks and opens no -wal/-shm files beside it.
    const int rc = sqlite3_open_v2(repositoryFileUri(file, wal ? "?mode=ro&immutable=1" : "?mode=ro").c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, repositoryVfs());
    if (rc != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        if (isNoMemory(rc))
            throw outOfMemory(message);
        throw badFile(file, "the file cannot be opened (" + message + ")");
    }
    LogOnLook after;
    try {
        sqlite3_busy_timeout(db, 2000);
        // A double-quoted name that matches no column must stay an error
        // (ORA-00904), not turn into a string literal.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        applyRepositoryPlanSettings(db);
        // The checks have the call time-out as their deadline, as a statement
        // has; the backend puts its own handler in this one's place.
        const OpenDeadline deadline;
        if (deadline.armed())
            sqlite3_progress_handler(db, kOpenProgressSteps, &OpenDeadline::progress,
                                     const_cast<OpenDeadline*>(&deadline));
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        checkRepositoryFile(db, file);
        if (thenRead)
            thenRead(db);
        after = {fileIdentity(file), changeCounter(db)};
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        xlate::registerOracleFunctions(db);
    } catch (const OraError& e) {
        // Whatever the step that met a copy landing found (no owner
        // account, a truncated file, pages of two files, a table missing),
        // it found it in no file: the file is checked again as it now is.
        // The call time-out bounds the log-on, whatever the file does.
        const bool changed = e.code() != 1013 && LogOnLook{fileIdentity(file), changeCounter(db)} != before;
        sqlite3_close_v2(db);
        if (changed)
            return std::nullopt;
        throw;
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    if (after != before) {
        sqlite3_close_v2(db);
        return std::nullopt;
    }
    return Opened{db, wal, after.identity, after.counter};
}

} // namespace

// Opens the file and checks it; thenRead reads what else the log-on needs
// in the same read transaction, so that a lock taken by another program
// meets the log-on once, at its first read, and never half-way. The file's
// identity and change counter are taken before the checks and again at
// their end: a file that moved in between (a copy landing over it while
// they read) is opened and checked again as it now is, as a fresh log-on
// would; one that keeps moving is refused as changing (kChangedAtLogOn).
Opened openChecked(const std::filesystem::path& file, const std::function<void(sqlite3*)>& thenRead)
{
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
        if (auto opened = openOnce(file, fileIdentity(file), attempt > 0, thenRead))
            return *opened;
    throw badFile(file, kChangedAtLogOn);
}

} // namespace oradb::local

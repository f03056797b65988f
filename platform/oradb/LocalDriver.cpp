#include "LocalDriver.h"
#include "OraText.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>

#include "CallTimeout.h"
#include "EngineMemory.h"
#include "OraDatabase.h"
#include "OraNumber.h"
#include "RepositoryLocator.h"
#include "RepositorySchema.h"
#include "xlate/OraFormat.h"
#include "xlate/Translator.h"

namespace oradb {
namespace {

OraError badFile(const std::filesystem::path& file, const std::string& reason)
{
    return OraError::ora(1122, "database file " + file.filename().string() + " failed verification check: " + reason);
}

// A file another connection holds locked (a writer updating it) past the
// busy time-out: Oracle's words for a lock, and who holds it.
bool isBusy(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY;
}

OraError busyError()
{
    return OraError::ora(54, "resource busy and acquire with NOWAIT specified or timeout expired: another program is "
                             "writing this file; try again when it is done");
}

// A statement, or the log-on's checks, still running at the call time-out.
OraError timedOut()
{
    return OraError::ora(1013, "user requested cancel of current operation (the statement ran past the"
                               " call time-out of " + secondsText(callTimeoutMs()) + ", SENNAVIK_CALL_TIMEOUT)");
}

bool isInterrupt(int rc)
{
    return (rc & 0xff) == SQLITE_INTERRUPT;
}

// The engine's memory bound (EngineMemory.h), or the C library's own, met by
// a statement or by the log-on's checks: Oracle's words for the process
// running out of memory, never a damaged file.
OraError outOfMemory(const std::string& message)
{
    if (takeEngineMemoryRefusal())
        return OraError::ora(4030, "out of process memory (the statement's engine memory passed its bound of "
                                       + std::to_string(engineMemoryLimit() >> 20) + " MB)");
    return OraError::ora(4030, "out of process memory (" + message + ")");
}

bool isNoMemory(int rc)
{
    return (rc & 0xff) == SQLITE_NOMEM;
}

// "no such column: a.b" -> "A"."B", as Oracle names an invalid identifier.
std::string oracleIdentifier(std::string_view name)
{
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = name.find('.', start);
        out += "\"" + upperAscii(name.substr(start, dot == std::string_view::npos ? dot : dot - start)) + "\"";
        if (dot == std::string_view::npos)
            break;
        out += ".";
        start = dot + 1;
    }
    return out;
}

// SQLite's complaint in Oracle's words; a message that already is Oracle's
// (raised by one of the registered Oracle functions) passes unchanged.
OraError queryError(sqlite3* db, int rc, bool preparing)
{
    const std::string message = sqlite3_errmsg(db);
    if (message.starts_with("ORA-")) {
        int code = 0;
        std::from_chars(message.data() + 4, message.data() + message.size(), code);
        return OraError(code, message);
    }
    if (message.starts_with("no such table"))
        return OraError::ora(942, "table or view does not exist");
    if (message.starts_with("no such column: "))
        return OraError::ora(904, oracleIdentifier(std::string_view(message).substr(16)) + ": invalid identifier");
    switch (rc & 0xff) {
    case SQLITE_BUSY:
        return busyError();
    case SQLITE_INTERRUPT:
        // Only the deadline interrupts a statement (LocalBackend::Deadline).
        return timedOut();
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return OraError::ora(1578, "ORACLE data block corrupted: the repository file is damaged (" + message + ")");
    case SQLITE_IOERR:
        return OraError::ora(1115, "IO error reading block from the repository file (" + message + ")");
    case SQLITE_NOMEM:
        return outOfMemory(message);
    default:
        break;
    }
    if (preparing)
        return OraError::ora(900, "invalid SQL statement: the local engine rejected it (" + message + ")");
    return OraError::ora(600, "internal error code, arguments: [local engine], [" + message + "]");
}

// 'YYYY/MM/DD HH24:MI:SS' of a DATE stored as seconds since 1970; a stored
// value outside the DATE range is Oracle's error naming the column.
std::string formatDate(sqlite3_stmt* stmt, int column, std::int64_t seconds)
{
    if (!xlate::inDateRange(seconds)) {
        const char* name = sqlite3_column_name(stmt, column);
        throw OraError(1841, xlate::dateOutOfRange(name ? name : ""));
    }
    return *xlate::formatDate(seconds, "YYYY/MM/DD HH24:MI:SS");
}

void renderText(sqlite3_stmt* stmt, int column, std::string& out);

std::optional<std::string> renderValue(sqlite3_stmt* stmt, int column, bool isDate)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_column_int64(stmt, column);
        return isDate ? formatDate(stmt, column, v) : formatNumber(v);
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(stmt, column);
        if (!xlate::inNumberRange(v))
            throw OraError::ora(1426, "numeric overflow");
        return formatNumber(v);
    }
    case SQLITE_BLOB: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
        const int n = sqlite3_column_bytes(stmt, column);
        std::string out;
        out.reserve(static_cast<std::size_t>(n) * 2);
        for (int i = 0; i < n; ++i) {
            out += kHex[bytes[i] >> 4];
            out += kHex[bytes[i] & 0xf];
        }
        return out;
    }
    default: {
        std::optional<std::string> out;
        renderText(stmt, column, out.emplace());
        return out;
    }
    }
}

// A text column into `out`, whose room is used again: a row read after row
// into the same texts allocates nothing for them.
void renderText(sqlite3_stmt* stmt, int column, std::string& out)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    out.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    // Trailing blanks are not kept (dynaset option 28): ' ' arrives as "".
    const auto last = out.find_last_not_of(' ');
    out.erase(last == std::string::npos ? 0 : last + 1);
}

void renderInto(sqlite3_stmt* stmt, int column, bool isDate, std::optional<std::string>& out)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_TEXT)
        renderText(stmt, column, out ? *out : out.emplace());
    else
        out = renderValue(stmt, column, isDate);
}

// The log-on's checks of the file's marks and schema (after its header),
// inside the read transaction the caller holds.
void checkRepositoryFile(sqlite3* db, const std::filesystem::path& file);

// One connection to one repository file, with its statements prepared once
// per SQL text. Used on one thread at a time.
class LocalBackend final : public Backend {
public:
    LocalBackend(sqlite3* db, std::filesystem::path file, bool immutable,
                 std::optional<xlate::TranslateOptions> options = {})
        : m_db(db), m_file(std::move(file)), m_immutable(immutable), m_checked(identity(m_file)),
          m_checkedVersion(dataVersion(db)), m_options(options),
          m_timeout(std::chrono::milliseconds(callTimeoutMs()))
    {
        // Every statement has a deadline: the call time-out, as for the
        // Oracle client. The engine calls back every kProgressSteps steps of
        // its machine (some tens of microseconds), which reads the clock.
        if (m_timeout.count() > 0)
            sqlite3_progress_handler(m_db, kProgressSteps, &LocalBackend::progress, this);
    }
    ~LocalBackend() override
    {
        for (auto& [text, prepared] : m_cache)
            sqlite3_finalize(prepared.stmt);
        sqlite3_close_v2(m_db);
    }
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    std::unique_ptr<OraDynaset> query(std::string_view sql, const OraParameters& params) override
    {
        std::vector<std::vector<std::optional<std::string>>> rows;
        const Prepared& p = noticingRewrite([&]() -> const Prepared& {
            return run(sql, params, [&rows](const Prepared&, std::vector<std::optional<std::string>>& row) {
                rows.push_back(std::move(row));
            });
        });
        return std::make_unique<OraDynaset>(p.columns, std::move(rows));
    }

    // Each row is handed over as read, in one row of texts the next replaces.
    void forEachRow(std::string_view sql, const OraParameters& params, const RowConsumer& each) override
    {
        noticingRewrite([&]() -> const Prepared& {
            return run(sql, params, [&each](const Prepared& p, const std::vector<std::optional<std::string>>& row) {
                each(OraRow(*p.columns, row));
            });
        });
    }

    // A deferred transaction: the shared lock is taken by the first query and
    // kept, with the page cache it validated, until the end.
    void beginRead() noexcept override
    {
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        m_lookedInTransaction = false;
    }
    void endRead() noexcept override
    {
        // An I/O or corruption error may already have rolled it back.
        if (sqlite3_get_autocommit(m_db))
            return;
        if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }

private:
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        std::vector<std::string> binds;
        std::vector<bool> numberBinds; // bound as numbers whatever the parameter's type
        // Where each bind's parameter was found in the collection last time.
        mutable std::vector<std::size_t> bindSlots;
        // Shared with every result set of the statement.
        std::shared_ptr<const std::vector<std::string>> columns;
        std::vector<bool> dateColumns;
        // The texts of the row being read; a row handed over in place keeps
        // their room for the next row and the next run.
        std::vector<std::optional<std::string>> rowTexts;
    };

    // What tells the file: the device and inode it lives on, its size and
    // time of last change (all zero once it cannot be read).
    struct Identity {
        std::uintmax_t device = 0, inode = 0, size = 0;
        std::int64_t changedSec = 0, changedNsec = 0;
        bool operator==(const Identity&) const = default;
        bool sameFile(const Identity& o) const { return device == o.device && inode == o.inode && inode != 0; }
    };
    static Identity identity(const std::filesystem::path& file)
    {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0)
            return {};
        return {st.st_dev, st.st_ino, static_cast<std::uintmax_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    }
    // The engine's count of the file's changes, as its last read
    // transaction found them: it moves when another connection commits
    // anything (rows, the schema), which the page cache then drops.
    static unsigned dataVersion(sqlite3* db)
    {
        unsigned version = 0;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
        return version;
    }
    // Whether the next statement begins a read transaction (a statement on
    // its own is one; an explicit one may have been rolled back by an error).
    bool atTransactionStart() const { return sqlite3_get_autocommit(m_db) || !m_lookedInTransaction; }
    // Whether this statement's first step is the first of its read
    // transaction; marks the transaction as looked at.
    bool lookAtTheFile()
    {
        const bool first = atTransactionStart();
        m_lookedInTransaction = true;
        return first;
    }

    // The file as the connection last checked it against the log-on's
    // checks. At the first statement of a read transaction, with the read
    // lock held:
    //  - the same file (device, inode), no shorter, and its data version,
    //    size or time moved (another connection committed rows, or a
    //    `touch`): the log-on's checks run again on the file as it is now,
    //    under the statement's call time-out. The schema written now: the
    //    statement reads the file as it is (the prepared statements and
    //    their translations hold for it); anything else is refused.
    //  - another file under the name, or a shorter one: refused.
    // Inside a read transaction no writer that keeps the engine's locks can
    // commit, so any change of the file's identity is a write behind them
    // (a copy over it, an edit in place): refused before a row. A file
    // opened immutable (WAL mode, no locks) is refused at any change.
    // Refusals stay: the connection reads the file no more, save for a lock,
    // the time-out or the memory bound met by the checks, which the next
    // statement retries.
    void verifyFile(bool transactionStart)
    {
        const Identity now = identity(m_file);
        if (!transactionStart || m_immutable) {
            if (now != m_checked)
                refuseRewritten();
            return;
        }
        const unsigned version = dataVersion(m_db);
        if (now == m_checked && version == m_checkedVersion)
            return;
        if (!now.sameFile(m_checked) || now.size < m_checked.size)
            refuseRewritten();
        try {
            checkAgain();
        } catch (const OraError&) {
            m_lookedInTransaction = false; // a lock or the time-out: the next statement checks again
            throw;
        }
        m_checked = now;
        m_checkedVersion = version;
    }
    // The log-on's checks, in one read transaction: the statement's own
    // when one is running, else one of their own.
    void checkAgain()
    {
        const bool own = sqlite3_get_autocommit(m_db) != 0;
        if (own)
            sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        try {
            checkRepositoryFile(m_db, m_file);
        } catch (const OraError& e) {
            if (own)
                sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
            if (e.code() == 1122)
                m_refusal = e;
            throw;
        }
        if (own)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Pages cached from the file as it was, when its identity moved where
    // the engine may not see it (a copy over it leaving the engine's change
    // counter as it was): dropped before a statement begins a transaction.
    void dropPagesOfAnotherFile()
    {
        if (!m_immutable && atTransactionStart() && identity(m_file) != m_checked)
            sqlite3_db_release_memory(m_db);
    }
    [[noreturn]] void refuseRewritten()
    {
        m_refusal = badFile(m_file, "the file was rewritten while it was open: log on again to read it");
        throw *m_refusal;
    }

    static constexpr int kProgressSteps = 10000;
    using Clock = std::chrono::steady_clock;
    // The running statement's start, taken at the first call back (so that a
    // statement of a few steps reads no clock); a statement run from inside
    // another's rows keeps the outer one's start for after it.
    struct Deadline {
        LocalBackend& backend;
        Clock::time_point saved;
        explicit Deadline(LocalBackend& b) : backend(b), saved(b.m_started) { b.m_started = {}; }
        ~Deadline() { backend.m_started = saved; }
        Deadline(const Deadline&) = delete;
        Deadline& operator=(const Deadline&) = delete;
    };
    static int progress(void* self)
    {
        auto* b = static_cast<LocalBackend*>(self);
        const Clock::time_point now = Clock::now();
        if (b->m_started == Clock::time_point{}) {
            b->m_started = now;
            return 0;
        }
        return now - b->m_started > b->m_timeout ? 1 : 0;
    }

    // Runs a statement, giving each row's texts to row(statement, texts),
    // which may take them (the next row's are made anew).
    template <typename RowFn>
    const Prepared& run(std::string_view sql, const OraParameters& params, RowFn&& row);
    // A file changed under the connection fails its statements with
    // whatever the engine makes of it (ORA-00942 for a table another
    // connection dropped, ORA-01578 for pages of another file): the file is
    // looked at as at a statement's first row, and its refusal says what
    // happened instead. A lock held by a writer, or the time-out, is only that.
    template <typename F>
    auto noticingRewrite(F&& f) -> decltype(f())
    {
        try {
            return f();
        } catch (const OraError& e) {
            if (m_refusal)
                throw *m_refusal;
            if (e.code() == 54 || e.code() == 1013 || e.code() == 4030)
                throw;
            verifyFile(atTransactionStart());
            throw;
        }
    }
    Prepared& prepare(std::string_view sql);
    void bind(const Prepared& p, const OraParameters& params);

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    using Cache = std::unordered_map<std::string, Prepared, TextHash, std::equal_to<>>;

    sqlite3* m_db;
    std::filesystem::path m_file;
    bool m_immutable;
    Identity m_checked;
    unsigned m_checkedVersion;
    bool m_lookedInTransaction = false; // beginRead's transaction has had its look at the file
    std::optional<OraError> m_refusal;  // the file's refusal, for good
    std::optional<xlate::TranslateOptions> m_options; // set: translated with these, not through the cache
    Cache m_cache;
    // The statements used last. A series runs the same few texts, some of
    // them kilobytes long, once per interval: comparing a text with these
    // (mostly decided by its length) is far cheaper than hashing it.
    std::array<Cache::value_type*, 8> m_recent{};
    std::size_t m_recentNext = 0;
    Clock::duration m_timeout;
    Clock::time_point m_started{};
};

LocalBackend::Prepared& LocalBackend::prepare(std::string_view sql)
{
    for (Cache::value_type* entry : m_recent)
        if (entry && entry->first.size() == sql.size()
            && std::memcmp(entry->first.data(), sql.data(), sql.size()) == 0)
            return entry->second;
    const auto remember = [this](Cache::value_type& entry) -> Prepared& {
        m_recent[m_recentNext] = &entry;
        m_recentNext = (m_recentNext + 1) % m_recent.size();
        return entry.second;
    };
    if (auto it = m_cache.find(sql); it != m_cache.end())
        return remember(*it);

    xlate::Translation own;
    // The file's engine holds every NUMBER and DATE column to Oracle's
    // values (the log-on refuses any other form): nothing to check on read.
    const xlate::Translation& t = m_options ? (own = xlate::translateWith(sql, *m_options)) : xlate::translate(sql);
    Prepared p;
    const int rc = sqlite3_prepare_v3(m_db, t.sql.c_str(), static_cast<int>(t.sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &p.stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(p.stmt);
        throw queryError(m_db, rc, true);
    }
    if (!p.stmt)
        throw OraError::ora(900, "invalid SQL statement");
    p.binds = t.binds;
    p.numberBinds = t.numberBinds;
    p.bindSlots.assign(p.binds.size(), 0);
    const int n = sqlite3_column_count(p.stmt);
    std::vector<std::string> columns;
    for (int c = 0; c < n; ++c) {
        const char* name = sqlite3_column_name(p.stmt, c);
        columns.emplace_back(name ? name : "");
        const char* decl = sqlite3_column_decltype(p.stmt, c);
        p.dateColumns.push_back(decl && upperAscii(decl) == "DATE");
    }
    p.columns = std::make_shared<const std::vector<std::string>>(std::move(columns));
    return remember(*m_cache.emplace(std::string(sql), std::move(p)).first);
}

void LocalBackend::bind(const Prepared& p, const OraParameters& params)
{
    for (std::size_t k = 0; k < p.binds.size(); ++k) {
        const OraParameter* param = params.find(p.binds[k], p.bindSlots[k]);
        if (!param)
            throw OraError::ora(1008, "not all variables bound");
        const int index = static_cast<int>(k) + 1;
        const std::string& value = param->value();
        int rc = SQLITE_OK;
        if (value.empty()) {
            rc = sqlite3_bind_null(p.stmt, index); // '' is NULL, for NUMBER and STRING alike
        } else if (param->serverType() == ORATYPE_NUMBER || p.numberBinds[k]) {
            const auto number = readNumber(value);
            if (!number)
                throw OraError::ora(1722, "invalid number");
            if (number->overflows())
                throw OraError::ora(1426, "numeric overflow");
            rc = number->isInteger ? sqlite3_bind_int64(p.stmt, index, number->integer)
                                   : sqlite3_bind_double(p.stmt, index, number->real);
        } else {
            rc = sqlite3_bind_text(p.stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            throw queryError(m_db, rc, false);
    }
}

template <typename RowFn>
const LocalBackend::Prepared& LocalBackend::run(std::string_view sql, const OraParameters& params, RowFn&& row)
{
    if (m_refusal)
        throw *m_refusal;
    Prepared& p = prepare(sql);
    // The statement is left clean whatever happens, ready for the next call.
    struct Reset {
        sqlite3_stmt* stmt;
        ~Reset()
        {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    } reset{p.stmt};

    bind(p, params);
    dropPagesOfAnotherFile();
    const Deadline deadline(*this);
    const std::size_t n = p.columns->size();
    std::vector<std::optional<std::string>>& values = p.rowTexts;
    for (bool first = true;; first = false) {
        const int rc = sqlite3_step(p.stmt);
        // The first step holds the read lock and has looked at the file:
        // a file changed since it was last checked is found before any row
        // of it (or its end) reaches the caller (verifyFile).
        if (first && (rc == SQLITE_ROW || rc == SQLITE_DONE))
            verifyFile(lookAtTheFile());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw queryError(m_db, rc, false);
        values.resize(n);
        for (std::size_t c = 0; c < n; ++c)
            renderInto(p.stmt, static_cast<int>(c), p.dateColumns[c], values[c]);
        row(static_cast<const Prepared&>(p), values);
    }
    return p;
}

std::string fileUri(const std::filesystem::path& file, bool immutable)
{
    const std::string path = std::filesystem::absolute(file).string();
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        }
    }
    // immutable: SQLite takes no locks and opens no -wal/-shm files beside it.
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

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

// The header tells an SQLite file and its size; checked before SQLite reads
// it, so that a wrong or cut file gets a message that says so. Returns true
// for a file in WAL mode.
bool checkHeader(const std::filesystem::path& file)
{
    if (const auto fault = repositoryFileFault(file))
        throw badFile(file, *fault);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        throw badFile(file, "the file cannot be read");
    unsigned char h[100] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw badFile(file, "the file cannot be read");
    in.read(reinterpret_cast<char*>(h), sizeof h);
    static constexpr char kMagic[] = "SQLite format 3";
    if (in.gcount() < static_cast<std::streamsize>(sizeof h) || !std::equal(kMagic, kMagic + 16, h))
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
                                + ", but a repository's text is UTF-8");
    return h[18] == 2 || h[19] == 2;
}

// A repository left in WAL mode: even a read-only open would create -wal and
// -shm files beside it (and fails in a read-only folder). Without a -wal file
// its content is all in the file itself and is read as an immutable file;
// with one, part of it is still in that file and the repository is refused.
void checkWal(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path wal = file;
    wal += "-wal";
    const bool pending = std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) != 0;
    if (pending || ec)
        throw badFile(file, "the repository is in WAL mode and its last changes are still in "
                                + wal.filename().string()
                                + ": open it once with the program that wrote it, or run \"sqlite3 "
                                + file.filename().string()
                                + " 'PRAGMA journal_mode=DELETE'\" in its folder, then try again");
}

// A rollback journal left beside the file by a write that was cut short
// (a "hot" journal): the engine must play it back before the file can be
// read, which needs write access this driver never takes. Named as such,
// with the command that plays it back.
void checkHotJournal(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path journal = file;
    journal += "-journal";
    if (!std::filesystem::exists(journal, ec) || std::filesystem::file_size(journal, ec) == 0 || ec)
        return;
    throw badFile(file, "a hot journal " + journal.filename().string()
                            + " lies beside it: a write to the repository was cut short and must be rolled back first;"
                              " run \"sqlite3 "
                            + file.filename().string()
                            + " 'PRAGMA integrity_check'\" in its folder as the file's owner (it rolls the write back),"
                              " then try again");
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

struct Opened {
    sqlite3* db;
    bool immutable; // opened without locks (a file in WAL mode)
};

// Opens the file and checks it; thenRead reads what else the log-on needs
// in the same read transaction, so that a lock taken by another program
// meets the log-on once, at its first read, and never half-way.

Opened openChecked(const std::filesystem::path& file, const std::function<void(sqlite3*)>& thenRead = {})
{
    const bool wal = checkHeader(file);
    if (wal)
        checkWal(file);
    // A series runs one small statement per interval, thousands in a row:
    // the engine's bookkeeping around each is a fair share of its cost. The
    // settings that cut it process-wide can only be made before the library
    // starts (EngineMemory.h); the connection takes no lock, as only the
    // thread that opened it uses it.
    prepareEngine();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(fileUri(file, wal).c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        if (isNoMemory(rc))
            throw outOfMemory(message);
        throw badFile(file, "the file cannot be opened (" + message + ")");
    }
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
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        xlate::registerOracleFunctions(db);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return {db, wal};
}

} // namespace

void applyRepositoryPlanSettings(sqlite3* db)
{
    // Views the engine materialises (grouped subqueries, automatic indexes)
    // stay in memory: a temporary file per statement costs more than the
    // whole interval query.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    // No Bloom filters: the engine builds one by reading the table it guards
    // on every run, so a statement over one interval that joins many
    // per-snapshot views (Instance CPU, the RAC statistics) would read the
    // whole repository each time. The keys already reach every table.
    constexpr int kBloomFilter = 0x00080000, kBloomPulldown = 0x00100000; // the engine's optimisation bits
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, kBloomFilter | kBloomPulldown);
}

std::shared_ptr<OraDatabase> openLocalRepository(const std::filesystem::path& file, const std::string& user,
                                                 const std::string& password)
{
    bool accepted = false;
    const Opened opened = openChecked(file, [&](sqlite3* checked) {
        try {
            accepted = checkRepositoryAccount(checked, user, password);
        } catch (const OraError& e) {
            if (e.code() == 1017 || e.code() == 1013 || e.code() == 54 || e.code() == 4030)
                throw;
            throw badFile(file, std::string("the account cannot be read (") + e.what() + ")");
        }
    });
    auto backend = std::make_unique<LocalBackend>(opened.db, file, opened.immutable); // owns db from here
    if (!accepted)
        throw OraError::ora(1017, "invalid username/password; logon denied");
    return std::make_shared<OraDatabase>(std::move(backend));
}

std::shared_ptr<OraDatabase> openRepositoryFile(const std::filesystem::path& file)
{
    const Opened opened = openChecked(file);
    return std::make_shared<OraDatabase>(std::make_unique<LocalBackend>(opened.db, file, opened.immutable));
}

std::shared_ptr<OraDatabase> openRepositoryFile(const std::filesystem::path& file, const xlate::TranslateOptions& options)
{
    const Opened opened = openChecked(file);
    return std::make_shared<OraDatabase>(std::make_unique<LocalBackend>(opened.db, file, opened.immutable, options));
}

} // namespace oradb

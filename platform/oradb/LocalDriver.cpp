#include "LocalDriver.h"
#include "OraText.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

#include "CallTimeout.h"
#include "LocalErrors.h"
#include "LocalFileGate.h"
#include "LocalValues.h"
#include "OraDatabase.h"
#include "OraNumber.h"
#include "RepositoryLocator.h"
#include "RepositorySchema.h"
#include "xlate/Translator.h"

namespace oradb {
namespace {

using namespace local;

// One connection to one repository file, with its statements prepared once
// per SQL text. Used on one thread at a time.
class LocalBackend final : public Backend {
public:
    LocalBackend(const Opened& opened, std::filesystem::path file,
                 std::optional<xlate::TranslateOptions> options = {})
        : m_db(opened.db), m_file(std::move(file)), m_immutable(opened.immutable), m_checked(opened.identity),
          m_checkedVersion(dataVersion(m_db)), m_checkedCounter(opened.counter), m_options(options),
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
        for (sqlite3_stmt* stmt : {m_begin.stmt, m_commit.stmt, m_rollback.stmt, m_lock.stmt})
            sqlite3_finalize(stmt);
        sqlite3_close_v2(m_db);
    }
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    std::unique_ptr<OraDynaset> query(std::string_view sql, const OraParameters& params) override
    {
        std::vector<std::vector<std::optional<std::string>>> rows;
        const Prepared& p = reading([&]() -> const Prepared& {
            return run(sql, params, [&rows](const Prepared&, std::vector<std::optional<std::string>>& row) {
                rows.push_back(std::move(row));
            });
        });
        return std::make_unique<OraDynaset>(p.columns, std::move(rows));
    }

    // Each row is handed over as read, in one row of texts the next replaces.
    // A statement on its own looks at the file after its last row: a change
    // during its rows throws then, so that the caller drops what it took.
    void forEachRow(std::string_view sql, const OraParameters& params, const RowConsumer& each) override
    {
        reading([&]() -> const Prepared& {
            return run(sql, params, [&each](const Prepared& p, const std::vector<std::optional<std::string>>& row) {
                each(OraRow(*p.columns, row));
            });
        });
    }

    // A deferred transaction: the shared lock is taken by the look at the
    // file before its first statement, and kept, with the page cache it
    // validated, until the end.
    void beginRead() noexcept override
    {
        m_inScope = true;
        beginTransaction();
    }
    void endRead() noexcept override
    {
        m_inScope = false;
        endTransaction();
    }
    void checkRead() override
    {
        if (m_refusal)
            throw *m_refusal;
        lookAtTheEnd();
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

    using Identity = FileIdentity;
    static Identity identity(const std::filesystem::path& file) { return fileIdentity(file); }
    // The file as a look finds it: its identity and the engine's change
    // counter in its header.
    struct Look {
        Identity identity;
        std::uint32_t counter = 0;
        bool operator==(const Look&) const = default;
    };
    Look lookNow() const { return {identity(m_file), changeCounter(m_db)}; }
    // The engine's count of the file's changes, as its last read
    // transaction found them: it moves when another connection commits
    // anything (rows, the schema), which the page cache then drops.
    static unsigned dataVersion(sqlite3* db)
    {
        unsigned version = 0;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
        return version;
    }

    // A statement of the driver's own (the transaction's, the lock's),
    // prepared at its first use and kept.
    struct Own {
        const char* sql;
        sqlite3_stmt* stmt = nullptr;
    };
    // Runs it to its end or first row and resets it; the engine's result code.
    int step(Own& own) noexcept
    {
        if (!own.stmt) {
            const int rc = sqlite3_prepare_v3(m_db, own.sql, -1, SQLITE_PREPARE_PERSISTENT, &own.stmt, nullptr);
            if (rc != SQLITE_OK)
                return rc;
        }
        const int rc = sqlite3_step(own.stmt);
        sqlite3_reset(own.stmt);
        return rc;
    }
    void beginTransaction() noexcept
    {
        step(m_begin);
        m_looked = false;
        m_lost.reset();
    }
    void endTransaction() noexcept
    {
        m_looked = false;
        // An I/O or memory error may already have rolled it back.
        if (sqlite3_get_autocommit(m_db))
            return;
        if (step(m_commit) != SQLITE_DONE)
            step(m_rollback);
    }

    // A read is one read transaction: a read scope's (beginRead), or a
    // statement's on its own. The file is looked at when it begins, before
    // any statement of it compiles or steps (lookAtTheBeginning), and when
    // it ends, before its lock is let go (lookAtTheEnd); not at each
    // statement between, as no writer that keeps the engine's locks can
    // commit while the read holds its lock. A statement on its own gets a
    // transaction of its own, so that the lock is held from one look to the
    // other, and reports its end look itself: query() before it returns the
    // rows, forEachRow() after the last one.
    template <typename F>
    auto reading(F&& f) -> decltype(f())
    {
        if (m_refusal)
            throw *m_refusal;
        if (m_inScope || m_inStatement)
            return noticingRewrite([&]() -> decltype(f()) {
                lookAtTheBeginning();
                return f();
            });
        m_inStatement = true;
        struct End {
            LocalBackend& backend;
            ~End()
            {
                backend.m_inStatement = false;
                backend.endTransaction();
            }
        } end{*this};
        beginTransaction();
        return noticingRewrite([&]() -> decltype(f()) {
            lookAtTheBeginning();
            decltype(f()) result = f();
            lookAtTheEnd();
            return result;
        });
    }

    // The look at the file when a read begins, once per read transaction
    // (again when an error ended the transaction before its look was done:
    // a new one is begun),
    // before any of its statements compiles: the engine re-prepares a
    // statement whose schema moved at its first step, which must not meet
    // a schema the checks have not seen. The driver's own statement
    // `PRAGMA application_id` takes the shared lock reading the header
    // alone (it needs no schema), then the file is looked at with the lock
    // held, under the call time-out:
    //  - its identity and data version as last checked: nothing more.
    //  - the same file (device, inode), no shorter, and its data version,
    //    size or times moved (another connection committed, a `touch`, a
    //    copy over it in place): the log-on's checks run again on the file
    //    as it is now, its header included. The schema written now: the
    //    read reads the file as it is (the prepared statements and their
    //    translations hold for it); anything else is refused with its
    //    reason, unless the file moved again while the checks read it (a
    //    copy landing then: the engine meets pages of two files), when
    //    that read fails as rewritten and the next looks again.
    //  - another file under the name, or a shorter one: refused.
    // A file opened immutable (WAL mode, no locks) is refused at any change,
    // and while a -wal beside it holds a writer's changes.
    // Pages cached from the file as it was, when its identity or its data
    // version moved (a copy over it may keep the engine's change counter,
    // which would keep them; on a file system of whole-second times a copy
    // of the same size in the same second keeps the identity):
    // dropped, with the lock let go and taken again; and the schema the
    // engine loaded from it, which it keeps while the schema's cookie is
    // the same (a copy written from the same rows in another order, by
    // `VACUUM INTO` or sennavik-rewrite, has the same statements and cookie
    // and its tables at other pages): loaded again from the file as it is.
    // Refusals stay: the connection reads the file no more. A lock, the
    // time-out or the memory bound met by the look is only that, and the
    // next statement looks again. A read whose transaction an error of its
    // own ended (the memory bound, an I/O error: the engine rolls the read
    // back) is over: each later statement of it, and its checked end, fails
    // with that error, rather than read on in a transaction of its own,
    // which a copy landing in between would make a read of two files.
    void lookAtTheBeginning()
    {
        if (m_looked && !sqlite3_get_autocommit(m_db))
            return;
        if (sqlite3_get_autocommit(m_db)) {
            if (m_looked)
                throw lostRead();
            beginTransaction();
        }
        const Deadline deadline(*this);
        lockTheFile({m_checked, m_checkedCounter});
        Identity now = identity(m_file);
        unsigned version = m_immutable ? m_checkedVersion : dataVersion(m_db);
        Look seen;
        if (!m_immutable && (now != m_checked || version != m_checkedVersion)) {
            // The file before the engine reads it again for the checks.
            seen = {now, changeCounter(m_db)};
            endTransaction();
            sqlite3_db_release_memory(m_db);
            sqlite3_exec(m_db, "PRAGMA writable_schema = RESET", nullptr, nullptr, nullptr);
            beginTransaction();
            lockTheFile(seen);
            now = identity(m_file);
            version = dataVersion(m_db);
        }
        verifyFile(now, version, seen);
        // A file read without locks has a writer beside it once a -wal holds
        // changes: its commits go there, and the file, which the engine reads
        // alone, would read as it was. Refused as the log-on refuses it; the
        // next read looks again.
        if (m_immutable)
            if (const auto wal = walBesideFault(m_file))
                throw badFile(m_file, *wal);
        m_looked = true;
    }
    OraError lostRead() const { return m_lost ? *m_lost : badFile(m_file, kRewritten); }
    // The engine's reading of the header failed: a file refused whatever
    // it holds says so first (another file under the name, a shorter one:
    // its header may count pages it no longer has). A file another program
    // switched to WAL mode (whose WAL the connection never opens) and a hot
    // journal beside it are named as the log-on names them, with the
    // command that mends the file; the next read looks again. A header the
    // engine finds damaged in a file that moved since `before` (the file as
    // last looked at) is a copy that landed while the engine read it (after
    // it measured the file, before it read the first page, which then
    // counts more pages than it measured): that read fails as rewritten,
    // and the next reads the file as it now is.
    void lockTheFile(const Look& before)
    {
        const int rc = step(m_lock);
        if (rc == SQLITE_ROW)
            return;
        const OraError error = queryError(m_db, rc, false);
        const Identity now = identity(m_file);
        refuseAnotherFile(now);
        if ((rc & 0xff) == SQLITE_CANTOPEN)
            if (const auto wal = walFault(m_file))
                throw badFile(m_file, *wal);
        if ((rc & 0xff) == SQLITE_READONLY)
            if (const auto hot = hotJournalFault(m_file))
                throw badFile(m_file, *hot);
        if (error.code() == 1578 && Look{now, changeCounter(m_db)} != before)
            throw readFailure();
        throw error;
    }
    void refuseAnotherFile(const Identity& now)
    {
        if (m_immutable ? now != m_checked : !now.sameFile(m_checked) || now.size < m_checked.size)
            refuseRewritten();
    }
    // The checks of a file that moved since it was last checked, which was
    // `seen` before the engine read it for them: a refusal is the file's,
    // and stays, only if it has not moved since.
    void verifyFile(const Identity& now, unsigned version, const Look& seen)
    {
        refuseAnotherFile(now);
        if (m_immutable)
            return;
        if (now == m_checked && version == m_checkedVersion)
            return;
        try {
            checkOpenRepositoryFile(m_db, m_file);
        } catch (const OraError& e) {
            if (e.code() == 1122) {
                if (lookNow() != seen)
                    throw readFailure();
                m_refusal = e;
            }
            throw;
        }
        m_checked = now;
        m_checkedVersion = version;
        m_checkedCounter = changeCounter(m_db);
    }
    // The look at the file when a read ends, its lock still held: any
    // change of its identity since the look at its beginning is a change
    // the engine's locks do not see (a copy over it, `cat >`, a truncation,
    // another file renamed over it, a copy with its times put back), and
    // the rows read may be of two files. The read fails; the next one looks
    // at the file as between reads (a file opened immutable stays refused).
    void lookAtTheEnd()
    {
        if (!m_looked)
            return;
        if (sqlite3_get_autocommit(m_db))
            throw lostRead();
        if (identity(m_file) != m_checked)
            throw readFailure();
    }
    // A read's rows that cannot be trusted, the file having changed since
    // the read looked at it.
    OraError readFailure()
    {
        if (m_immutable)
            m_refusal = badFile(m_file, kRewritten);
        return badFile(m_file, kRewritten);
    }
    [[noreturn]] void refuseRewritten()
    {
        m_refusal = badFile(m_file, kRewritten);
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
    // A file changed under a read fails its statements with whatever the
    // engine makes of it (ORA-00942 for a table gone, ORA-01578 for pages of
    // another file, the time-out or the memory bound on them): the file is
    // looked at as at the read's end, its change counter too (which moves
    // where a copy of the same size within a tick of the clock leaves the
    // identity as it was), and a change since its beginning is what the
    // statement reports, never a damaged file. An error that ended the read's
    // transaction is kept for the rest of the read (lookAtTheBeginning).
    template <typename F>
    auto noticingRewrite(F&& f) -> decltype(f())
    {
        try {
            return f();
        } catch (const OraError& e) {
            if (m_refusal)
                throw *m_refusal;
            const bool lost = m_looked && sqlite3_get_autocommit(m_db);
            if (lost && m_lost)
                throw; // the read is over already: its error stands
            std::optional<OraError> failure;
            if (m_looked && lookNow() != Look{m_checked, m_checkedCounter})
                failure = readFailure();
            if (lost)
                m_lost = failure ? *failure : e;
            if (failure)
                throw *failure;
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
    Identity m_checked; // as the look at the read's beginning found it
    unsigned m_checkedVersion;
    // The header's change counter as the file's last check found it: the
    // engine's while its data version is the one checked.
    std::uint32_t m_checkedCounter;
    bool m_inScope = false;     // a read scope's transaction is open (beginRead)
    bool m_inStatement = false; // a statement on its own holds its read
    bool m_looked = false;      // the open transaction has had its look at the file
    Own m_begin{"BEGIN"}, m_commit{"COMMIT"}, m_rollback{"ROLLBACK"};
    // Takes the shared lock reading the header's marks alone: no schema is
    // loaded or checked, so that nothing compiles before the file is looked at.
    Own m_lock{"PRAGMA application_id"};
    std::optional<OraError> m_refusal;  // the file's refusal, for good
    std::optional<OraError> m_lost;     // what ended the open read's transaction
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
    const Deadline deadline(*this);
    const std::size_t n = p.columns->size();
    std::vector<std::optional<std::string>>& values = p.rowTexts;
    for (;;) {
        const int rc = sqlite3_step(p.stmt);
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

} // namespace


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
    auto backend = std::make_unique<LocalBackend>(opened, file); // owns db from here
    if (!accepted)
        throw OraError::ora(1017, "invalid username/password; logon denied");
    return std::make_shared<OraDatabase>(std::move(backend));
}

std::shared_ptr<OraDatabase> openRepositoryFile(const std::filesystem::path& file)
{
    const Opened opened = openChecked(file);
    return std::make_shared<OraDatabase>(std::make_unique<LocalBackend>(opened, file));
}

std::shared_ptr<OraDatabase> openRepositoryFile(const std::filesystem::path& file, const xlate::TranslateOptions& options)
{
    const Opened opened = openChecked(file);
    return std::make_shared<OraDatabase>(std::make_unique<LocalBackend>(opened, file, options));
}

} // namespace oradb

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
#include <sys/stat.h>

#include "CallTimeout.h"
#include "LocalErrors.h"
#include "LocalFileGate.h"
#include "LocalValues.h"
#include "OraDatabase.h"
#include "OraNumber.h"
#include "RepositorySchema.h"
#include "xlate/Translator.h"

namespace oradb {
namespace {

using namespace local;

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

std::string repositoryFileUri(const std::filesystem::path& file, std::string_view query)
{
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        }
    }
    return uri.append(query);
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

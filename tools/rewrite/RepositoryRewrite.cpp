#include "tools/rewrite/RepositoryRewrite.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <climits>
#include <csignal>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/oradb/BesideVfs.h"
#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraError.h"
#include "platform/oradb/RepositoryLocator.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/SchemaCatalog.h"
#include "platform/oradb/xlate/OraFormat.h"

namespace rewrite {
namespace {

namespace fs = std::filesystem;

class Connection {
public:
    Connection(const std::string& uri, int flags, const fs::path& file, const char* vfs = nullptr)
    {
        if (sqlite3_open_v2(uri.c_str(), &m_db, flags | SQLITE_OPEN_URI, vfs) != SQLITE_OK) {
            const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            throw RewriteError("cannot open " + file.string() + " (" + message + ")");
        }
        sqlite3_busy_timeout(m_db, 2000);
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* get() const { return m_db; }
    int close()
    {
        const int rc = m_db ? sqlite3_close_v2(m_db) : SQLITE_OK;
        m_db = nullptr;
        return rc;
    }

private:
    sqlite3* m_db = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK)
            throw RewriteError(std::string(sqlite3_errmsg(db)) + " in: " + sql.substr(0, 200));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw RewriteError(message + " in: " + sql.substr(0, 200));
    }
}

// The first column of the one row of `sql`, read from `file`. A hot journal
// beside the file, which a read-only connection cannot roll back, has the
// engine answer that it cannot write: named as the journal it is, with the
// command that rolls it back, as the log-on names it. Something other than
// a file under the name of its journal or WAL, which the connection's VFS
// never opens (besideSafeVfs), is named for what it is.
int pragmaInt(sqlite3* db, const char* sql, const fs::path& file)
{
    try {
        Statement st(db, sql);
        if (sqlite3_step(st.get()) != SQLITE_ROW)
            throw RewriteError(sqlite3_errmsg(db));
        return sqlite3_column_int(st.get(), 0);
    } catch (const RewriteError&) {
        if ((sqlite3_errcode(db) & 0xff) == SQLITE_READONLY)
            if (const auto fault = oradb::hotJournalFault(file))
                throw RewriteError(file.string() + " cannot be read: " + *fault);
        if ((sqlite3_errcode(db) & 0xff) == SQLITE_CANTOPEN)
            if (const auto fault = oradb::besideFileFault(file, "-wal"))
                throw RewriteError(file.string() + " cannot be read: " + *fault);
        throw;
    }
}

std::string sqlName(std::string_view name)
{
    std::string out;
    out.reserve(name.size() + 2);
    out.append(1, '"').append(name).append(1, '"');
    return out;
}

// A stored value as an SQL literal, cut to a readable length. A NUL in a
// text is written as char(0) joined to the pieces around it: the message
// travels as a C string, which would end at the NUL, and the literal so
// written finds the row in the engine.
std::string literal(sqlite3_stmt* st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(st, column));
    case SQLITE_FLOAT: {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(st, column));
        return buf;
    }
    case SQLITE_BLOB: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(st, column));
        const int n = sqlite3_column_bytes(st, column);
        std::string out = "X'";
        for (int i = 0; i < n && i < 16; ++i)
            out.append(1, kHex[bytes[i] >> 4]).append(1, kHex[bytes[i] & 0xf]);
        return out + (n > 16 ? "...'" : "'");
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        std::string value(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
        const bool cut = value.size() > 40;
        value.resize(std::min<std::size_t>(value.size(), 40));
        std::string out, piece;
        const auto join = [&out](const std::string& part) {
            if (!out.empty())
                out += "||";
            out += part;
        };
        for (char c : value) {
            if (c == '\0') {
                if (!piece.empty())
                    join("'" + piece + "'");
                piece.clear();
                join("char(0)");
            } else {
                piece += c == '\'' ? std::string("''") : std::string(1, c);
            }
        }
        if (cut)
            piece += "...";
        if (!piece.empty() || out.empty())
            join("'" + piece + "'");
        return out;
    }
    }
}

struct Column {
    std::string name;
    std::string oraType; // the catalogue's ("NUMBER", "DATE", "VARCHAR2(64)", "RAW(8)"); "" for a stand-in's
    bool notNull = false;
};

// Why the form written now refuses a value of the column; "" when it takes it.
std::string valueFault(sqlite3_stmt* st, int column, const Column& c)
{
    const std::string_view type = c.oraType;
    const int stored = sqlite3_column_type(st, column);
    if (stored == SQLITE_NULL || type.empty())
        return "";
    if (type == "DATE") {
        if (stored == SQLITE_TEXT || stored == SQLITE_BLOB)
            return "not a date";
        if (stored == SQLITE_INTEGER)
            return oradb::xlate::inDateRange(sqlite3_column_int64(st, column)) ? "" : "outside Oracle's DATE range";
        const double v = sqlite3_column_double(st, column);
        if (!(v >= static_cast<double>(oradb::xlate::kFirstDate) && v <= static_cast<double>(oradb::xlate::kLastDate)))
            return "outside Oracle's DATE range";
        return v == std::trunc(v) ? "" : "a date with a fraction of a second, which Oracle's DATE does not hold";
    }
    if (type.starts_with("VARCHAR2") || type.starts_with("CHAR"))
        return stored == SQLITE_BLOB ? "a blob, not a text" : "";
    if (type.starts_with("RAW")) {
        if (stored == SQLITE_BLOB)
            return "a blob, not upper-case hexadecimal";
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        const std::string_view hex(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
        const std::size_t bytes = oradb::rawColumnBytes(type);
        const bool digits = std::all_of(hex.begin(), hex.end(),
                                        [](char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'); });
        return digits && hex.size() % 2 == 0 && hex.size() <= 2 * bytes
                   ? ""
                   : "not upper-case hexadecimal of even length within " + std::string(type);
    }
    // NUMBER
    if (stored == SQLITE_TEXT || stored == SQLITE_BLOB)
        return "not a number";
    if (stored == SQLITE_INTEGER)
        return "";
    const double v = sqlite3_column_double(st, column);
    if (!oradb::xlate::inNumberRange(v))
        return "outside Oracle's NUMBER range";
    return v != 0 && v > -1e-130 && v < 1e-130 ? "below 1e-130 in magnitude, which Oracle's NUMBER holds as 0" : "";
}

struct TableCopy {
    std::string name;
    std::vector<Column> columns;
    std::vector<int> key; // positions of the columns naming a row
    bool oracleRows = true; // rows of Oracle's (every table but the account's)
};

// The tables the form written now holds, with their columns, from the new file.
std::vector<TableCopy> tablesOf(sqlite3* db)
{
    std::vector<TableCopy> out;
    {
        Statement list(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                           " ORDER BY name");
        while (sqlite3_step(list.get()) == SQLITE_ROW)
            out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)), {}, {}});
    }
    for (TableCopy& t : out) {
        t.oracleRows = t.name != oradb::kAccountTable;
        Statement info(db, "SELECT name, type, pk, \"notnull\" FROM pragma_table_info(" + std::string("'") + t.name
                               + "')");
        std::vector<std::pair<int, int>> key; // (key position, column)
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            Column c;
            c.name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
            c.notNull = sqlite3_column_int(info.get(), 3) != 0;
            for (const oradb::CatalogColumn& cc : oradb::catalogColumns())
                if (cc.table == t.name && cc.column == c.name)
                    c.oraType = cc.oraType;
            if (sqlite3_column_int(info.get(), 2) > 0)
                key.emplace_back(sqlite3_column_int(info.get(), 2), static_cast<int>(t.columns.size()));
            t.columns.push_back(std::move(c));
        }
        // A rowid table is keyed by the catalogue's key (held by a unique
        // index), if it has one.
        if (key.empty())
            for (const oradb::CatalogColumn& cc : oradb::catalogColumns())
                if (cc.table == t.name && cc.keyPosition > 0)
                    for (std::size_t i = 0; i < t.columns.size(); ++i)
                        if (t.columns[i].name == cc.column
                            && std::none_of(key.begin(), key.end(), [&](auto& k) { return k.second == static_cast<int>(i); }))
                            key.emplace_back(cc.keyPosition, static_cast<int>(i));
        std::sort(key.begin(), key.end());
        for (const auto& k : key)
            t.key.push_back(k.second);
    }
    return out;
}

std::string rowKey(const TableCopy& t, sqlite3_stmt* row)
{
    std::string out;
    if (t.key.empty())
        return "rowid " + std::to_string(sqlite3_column_int64(row, static_cast<int>(t.columns.size())));
    for (int k : t.key)
        out += (out.empty() ? "" : ", ") + t.columns[static_cast<std::size_t>(k)].name + " = " + literal(row, k);
    return out;
}

// Anything standing under the name, a symbolic link leading nowhere
// included: the file to write takes its place only when forced.
bool nameTaken(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The signals that end the tool at a user's word or with the terminal:
// Ctrl-C, kill's, and the hang-up of the terminal or session it runs in.
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Holds the interrupts back while it lives (they come when it ends).
class InterruptsHeld {
public:
    InterruptsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : kInterrupts)
            sigaddset(&set, sig);
        pthread_sigmask(SIG_BLOCK, &set, &m_before);
    }
    ~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t m_before;
};

// The temporaries' names, where the handler reads them: written only with
// the interrupts held back, read only by the handler.
struct Temporaries {
    char paths[3][PATH_MAX] = {};
    volatile sig_atomic_t count = 0;
};
Temporaries g_temporaries;

// Only what a signal handler may call: unlink the names made ready before,
// then the signal again, to its default action (the handler was reset to it
// on entry; the signal is held until the handler returns).
extern "C" void removeTemporariesAndEnd(int sig)
{
    const int saved = errno;
    for (sig_atomic_t i = 0; i < g_temporaries.count; ++i)
        ::unlink(g_temporaries.paths[i]);
    ::raise(sig);
    errno = saved;
}

// While it lives, an interrupt removes the files added before it ends the
// process; afterwards the handlers that were there before are back. A
// signal ignored when it begins stays ignored: nohup's hang-up, the Ctrl-C
// a script's background job is kept from, would otherwise end the tool.
class RemovedOnInterrupt {
public:
    RemovedOnInterrupt()
    {
        struct sigaction action {};
        action.sa_handler = removeTemporariesAndEnd;
        sigemptyset(&action.sa_mask);
        for (int sig : kInterrupts)
            sigaddset(&action.sa_mask, sig);
        action.sa_flags = SA_RESETHAND;
        for (std::size_t i = 0; i < std::size(kInterrupts); ++i) {
            sigaction(kInterrupts[i], nullptr, &m_before[i]);
            if ((m_before[i].sa_flags & SA_SIGINFO) || m_before[i].sa_handler != SIG_IGN)
                sigaction(kInterrupts[i], &action, nullptr);
        }
    }
    ~RemovedOnInterrupt()
    {
        {
            const InterruptsHeld held;
            g_temporaries.count = 0;
        }
        for (std::size_t i = 0; i < std::size(kInterrupts); ++i)
            sigaction(kInterrupts[i], &m_before[i], nullptr);
    }
    RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

    // Call with the interrupts held back.
    void add(const std::string& path) const
    {
        const sig_atomic_t at = g_temporaries.count;
        if (at >= static_cast<sig_atomic_t>(std::size(g_temporaries.paths)) || path.size() >= PATH_MAX)
            return;
        path.copy(g_temporaries.paths[at], path.size());
        g_temporaries.paths[at][path.size()] = '\0';
        g_temporaries.count = at + 1;
    }

private:
    struct sigaction m_before[std::size(kInterrupts)] {};
};

long long copyTable(sqlite3* from, sqlite3* to, const TableCopy& t, const fs::path& toFile)
{
    std::string names, marks;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        names += (i ? ", " : "") + sqlName(t.columns[i].name);
        marks += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    Statement read(from, "SELECT " + names + (t.key.empty() ? ", rowid" : "") + " FROM main." + sqlName(t.name));
    Statement write(to, "INSERT INTO " + sqlName(t.name) + " (" + names + ") VALUES (" + marks + ")");
    long long rows = 0;
    int rc;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const int at = static_cast<int>(i);
            // Oracle stores '' as NULL: a file written otherwise holds, in
            // an empty text, a value no Oracle column held.
            if (t.oracleRows && sqlite3_column_type(read.get(), at) == SQLITE_TEXT
                && sqlite3_column_bytes(read.get(), at) == 0) {
                if (t.columns[i].notNull)
                    throw RewriteError(t.name + "." + t.columns[i].name
                                       + " is '', which Oracle holds as NULL, but the column is NOT NULL, in the row "
                                       + rowKey(t, read.get()) + "; " + toFile.string() + " was not written");
                sqlite3_bind_null(write.get(), at + 1);
                continue;
            }
            sqlite3_bind_value(write.get(), at + 1, sqlite3_column_value(read.get(), at));
        }
        if (sqlite3_step(write.get()) != SQLITE_DONE) {
            const std::string engine = sqlite3_errmsg(to);
            std::string why;
            for (std::size_t i = 0; i < t.columns.size() && why.empty(); ++i) {
                const std::string fault = valueFault(read.get(), static_cast<int>(i), t.columns[i]);
                if (!fault.empty())
                    why = t.name + "." + t.columns[i].name + " is " + literal(read.get(), static_cast<int>(i)) + ", "
                        + fault;
            }
            if (why.empty())
                why = "a row of " + t.name + " is refused (" + engine + ")";
            throw RewriteError(why + ", in the row " + rowKey(t, read.get()) + "; " + toFile.string()
                               + " was not written");
        }
        sqlite3_reset(write.get());
        ++rows;
    }
    if (rc != SQLITE_DONE)
        throw RewriteError("cannot read " + t.name + " (" + sqlite3_errmsg(from) + ")");
    return rows;
}

} // namespace

std::string rewriteUsage()
{
    return "usage: sennavik-rewrite [--force] OLD_FILE NEW_FILE\n"
           "  writes NEW_FILE in the repository form this program opens, with every row of OLD_FILE\n"
           "  (its owner account included) and the planner statistics written with the schema,\n"
           "  not OLD_FILE's; OLD_FILE is only read\n"
           "  --force   replace NEW_FILE when it exists\n";
}

std::optional<RewriteOptions> parseRewriteArguments(const std::vector<std::string>& args, std::string& error)
{
    RewriteOptions o;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--force") {
            o.force = true;
        } else if (a.starts_with("-") && a.size() > 1) {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        error = "give the file to read and the file to write";
        return std::nullopt;
    }
    o.from = files[0];
    o.to = files[1];
    return o;
}

long long rewriteRepository(const RewriteOptions& options)
{
    std::error_code ec;
    // Asked without opening it: a FIFO would wait for a writer.
    if (const auto fault = oradb::repositoryFileFault(options.from))
        throw RewriteError(options.from.string() + " cannot be read: " + *fault);
    if (nameTaken(options.to) && !options.force)
        throw RewriteError(options.to.string() + " exists; use --force to replace it");

    // Its journal and WAL are opened as the driver opens them: nothing under
    // their names is waited on.
    Connection from(oradb::repositoryFileUri(options.from, "?mode=ro"), SQLITE_OPEN_READONLY, options.from,
                    oradb::besideSafeVfs());
    exec(from.get(), "BEGIN");
    try {
        if (pragmaInt(from.get(), "PRAGMA application_id", options.from) != oradb::kRepositoryApplicationId)
            throw RewriteError(options.from.string() + " is not a Sennavik repository");
        // Before the engine parses a statement of the schema: a file of far
        // more objects or statement text than a repository's is refused from
        // the schema table's pages (the views and triggers among the rest by
        // their rows, below, before anything compiles them).
        if (const auto fault = oradb::repositorySchemaSizeFault(from.get()))
            throw RewriteError(options.from.string() + " cannot be rewritten: " + *fault);
        if (const int version = pragmaInt(from.get(), "PRAGMA user_version", options.from);
            version != oradb::kRepositorySchemaVersion)
            throw RewriteError(options.from.string() + " has repository schema version " + std::to_string(version)
                               + ", this program reads version " + std::to_string(oradb::kRepositorySchemaVersion));
        oradb::RepositoryRemedy remedy;
        if (const auto fault = oradb::repositorySchemaFault(from.get(), &remedy);
            fault && remedy.kind == oradb::RepositoryRemedy::None)
            throw RewriteError(options.from.string() + " cannot be rewritten: " + *fault);
    } catch (const oradb::SchemaReadError& e) {
        throw RewriteError("cannot read " + options.from.string() + " (" + e.what() + ")");
    }

    // Two temporaries beside the file to write: the rows are copied into
    // the first, which leaves each table's pages strewn among the others'
    // (and its indexes' pages among its own); the second is the first
    // packed, each table and index written in one piece in key order, and
    // takes the name when complete, with the mode packRepository gives any
    // new file (0666 less the umask), as the demo generator's.
    // An interrupt (Ctrl-C) or a termination removes both (and the
    // engine's journal of the second) before it ends the tool.
    const fs::path folder = options.to.has_parent_path() ? options.to.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + options.to.filename().string() + ".XXXXXX")).string();
    std::string packed;
    const RemovedOnInterrupt removed;
    {
        const InterruptsHeld held;
        const int fd = mkstemp(temp.data());
        if (fd < 0)
            throw RewriteError("cannot write in " + folder.string());
        ::close(fd);
        packed = fs::absolute(temp).string() + "-packed";
        removed.add(temp);
        removed.add(packed);
        removed.add(packed + "-journal"); // the engine's, while it packs
    }
    long long rows = 0;
    try {
        Connection to(oradb::repositoryFileUri(temp, ""), SQLITE_OPEN_READWRITE, options.to);
        exec(to.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -131072");
        exec(to.get(), "BEGIN");
        oradb::createRepositorySchema(to.get());
        const std::vector<TableCopy> tables = tablesOf(to.get());
        for (const TableCopy& t : tables)
            exec(to.get(), "DELETE FROM " + sqlName(t.name)); // the seeded rows: the old file has its own
        for (const TableCopy& t : tables)
            rows += copyTable(from.get(), to.get(), t, options.to);
        if (const auto fault = oradb::repositorySchemaFault(to.get()))
            throw RewriteError("the rewritten file is not of the form written now: " + *fault);
        exec(to.get(), "COMMIT");
        if (const auto fault = oradb::packRepository(to.get(), packed))
            throw RewriteError("cannot write " + options.to.string() + " (" + *fault + ")");
        if (to.close() != SQLITE_OK)
            throw RewriteError("cannot finish " + options.to.string());
        fs::remove(temp, ec);
        // On disk before it takes the name.
        const int done = ::open(packed.c_str(), O_RDONLY | O_CLOEXEC);
        if (done < 0 || ::fsync(done) != 0) {
            if (done >= 0)
                ::close(done);
            throw RewriteError("cannot finish " + options.to.string());
        }
        ::close(done);
        if (nameTaken(options.to) && !options.force)
            throw RewriteError(options.to.string() + " exists; use --force to replace it");
        fs::rename(packed, options.to, ec);
        if (ec)
            throw RewriteError("cannot write " + options.to.string() + " (" + ec.message() + ")");
    } catch (const oradb::OraError& e) {
        fs::remove(temp, ec);
        fs::remove(packed, ec);
        throw RewriteError(e.what());
    } catch (...) {
        fs::remove(temp, ec);
        fs::remove(packed, ec);
        throw;
    }
    exec(from.get(), "COMMIT");
    return rows;
}

} // namespace rewrite

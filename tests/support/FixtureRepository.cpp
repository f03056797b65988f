#include "tests/support/FixtureRepository.h"
#include "platform/oradb/OraText.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/oradb/EngineMemory.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/oradb/OraError.h"
#include "platform/oradb/RepositoryLocator.h"
#include "platform/oradb/RepositorySchema.h"
#include "platform/oradb/SchemaCatalog.h"

namespace fixture {

void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string message = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error("fixture: " + message + " in: " + sql);
    }
}

std::string firstColumns(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* c = nullptr;
    std::string text;
    if (sqlite3_open_v2(file.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c, sql.c_str(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* v = sqlite3_column_text(st, 0);
            text += std::string(v ? reinterpret_cast<const char*>(v) : "") + ";";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(c);
    return text;
}

namespace {

// A real repository hashes its password slowly; fixtures log on thousands of
// times, so they share one cheap hash per password.
const std::string& cheapHash(const std::string& password)
{
    static std::mutex mutex;
    static std::map<std::string, std::string> hashes;
    std::lock_guard lock(mutex);
    auto it = hashes.find(password);
    if (it == hashes.end())
        it = hashes.emplace(password, oradb::hashRepositoryPassword(password, oradb::PasswordCost::Minimum)).first;
    return it->second;
}

std::atomic<int> g_fixtureCount{0};

struct ColumnInfo {
    std::string name;
    std::string declType; // NUMERIC, TEXT, DATE
    bool notNull;
    bool key;
};

std::string columnName(sqlite3_stmt* st, int c)
{
    const auto* t = sqlite3_column_text(st, c);
    return t ? reinterpret_cast<const char*>(t) : "";
}

using ColumnCache = std::map<std::string, std::vector<ColumnInfo>>; // key: upper-cased table name

const std::vector<ColumnInfo>& tableColumns(ColumnCache& cache, sqlite3* db, const std::string& table)
{
    const std::string key = oradb::upperAscii(table);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::vector<ColumnInfo> cols;
    sqlite3_stmt* st = nullptr;
    // Key columns: the primary key, or the columns of the table's unique indexes.
    std::vector<std::string> keyColumns;
    if (sqlite3_prepare_v2(db, "SELECT ii.name FROM pragma_index_list(?1) il, pragma_index_info(il.name) ii "
                               "WHERE il.\"unique\" = 1",
                           -1, &st, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            keyColumns.push_back(oradb::upperAscii(columnName(st, 0)));
    }
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)", -1, &st, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(std::string("fixture: ") + sqlite3_errmsg(db));
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ColumnInfo c{oradb::upperAscii(columnName(st, 0)), oradb::upperAscii(columnName(st, 1)), sqlite3_column_int(st, 2) != 0,
                     sqlite3_column_int(st, 3) != 0};
        c.key = c.key || std::find(keyColumns.begin(), keyColumns.end(), c.name) != keyColumns.end();
        cols.push_back(std::move(c));
    }
    sqlite3_finalize(st);
    if (cols.empty())
        throw std::invalid_argument("fixture: no table " + table);
    return cache.emplace(key, std::move(cols)).first->second;
}

} // namespace

struct FixtureRepository::Tables {
    ColumnCache columns;
};

FixtureRepository::FixtureRepository(std::string user, std::string password)
    : FixtureRepository(oradb::ColumnTypes::Enforced, std::move(user), std::move(password))
{
}

FixtureRepository::FixtureRepository(oradb::ColumnTypes types, std::string user, std::string password)
    : m_user(std::move(user)), m_password(std::move(password)), m_tables(std::make_unique<Tables>())
{
    std::string dirTemplate = (std::filesystem::temp_directory_path() / "sennavik-fixture-XXXXXX").string();
    if (!mkdtemp(dirTemplate.data()))
        throw std::runtime_error("fixture: cannot create a temporary folder");
    m_dir = dirTemplate;
    m_tns = "FIXTURE" + std::to_string(++g_fixtureCount);
    m_path = m_dir / (m_tns + ".db");

    try {
        oradb::prepareEngine(); // as the program's first connection does
        if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("fixture: cannot create " + m_path.string());
        // Nothing here needs to survive a crash; the journal in memory keeps
        // statement rollback working.
        exec(m_db, "PRAGMA journal_mode = MEMORY");
        exec(m_db, "PRAGMA synchronous = OFF");
        exec(m_db, "BEGIN");
        oradb::createRepositorySchema(m_db, types);
        oradb::writeRepositoryAccountHash(m_db, m_user, cheapHash(m_password));
        exec(m_db, "COMMIT");
    } catch (...) {
        sqlite3_close_v2(m_db);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        throw;
    }

    auto folders = oradb::repositoryFolders();
    folders.insert(folders.begin(), m_dir);
    oradb::setRepositoryFolders(std::move(folders));
}

FixtureRepository::~FixtureRepository()
{
    sqlite3_close_v2(m_db);
    auto folders = oradb::repositoryFolders();
    folders.erase(std::remove(folders.begin(), folders.end(), m_dir), folders.end());
    oradb::setRepositoryFolders(std::move(folders));
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

FixtureRepository& FixtureRepository::insert(const std::string& table,
                                             std::initializer_list<std::pair<std::string, Value>> columns)
{
    const auto& info = tableColumns(m_tables->columns, m_db, table);
    std::vector<std::pair<const ColumnInfo*, Value>> values;
    for (const auto& [name, value] : columns) {
        const std::string wanted = oradb::upperAscii(name);
        auto it = std::find_if(info.begin(), info.end(), [&](const ColumnInfo& c) { return c.name == wanted; });
        if (it == info.end())
            throw std::invalid_argument("fixture: no column " + name + " in " + table);
        values.emplace_back(&*it, value);
    }
    // Columns the test leaves out but the schema requires get neutral values;
    // key columns get distinct ones so that rows never collide.
    for (const ColumnInfo& c : info) {
        if (!c.notNull || std::any_of(values.begin(), values.end(), [&](auto& v) { return v.first == &c; }))
            continue;
        Value v;
        if (c.name == "SNAP_ID" || c.name == "DBID" || c.name == "INSTANCE_NUMBER")
            v = 1LL;
        else if (c.key)
            v = c.declType == "TEXT" ? Value(c.name + "#" + std::to_string(++m_sequence)) : Value(++m_sequence);
        else if (c.declType == "TEXT")
            v = std::string("X");
        else if (c.declType == "DATE")
            v = std::string("2000-01-01 00:00:00");
        else
            v = 0LL;
        values.emplace_back(&c, v);
    }

    std::string sql = "INSERT INTO \"" + oradb::upperAscii(table) + "\" (";
    std::string marks;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sql += (i ? ", \"" : "\"") + values[i].first->name + "\"";
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";

    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("fixture: ") + sqlite3_errmsg(m_db) + " in: " + sql);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const ColumnInfo& c = *values[i].first;
        const Value& v = values[i].second;
        if (std::holds_alternative<long long>(v)) {
            sqlite3_bind_int64(st, index, std::get<long long>(v));
        } else if (std::holds_alternative<double>(v)) {
            sqlite3_bind_double(st, index, std::get<double>(v));
        } else if (std::holds_alternative<std::string>(v)) {
            const std::string& text = std::get<std::string>(v);
            if (c.declType == "DATE") {
                const auto seconds = oradb::dateTextToSeconds(text);
                if (!seconds) {
                    sqlite3_finalize(st);
                    throw std::invalid_argument("fixture: " + c.name + " takes 'YYYY-MM-DD HH24:MI:SS', not '" + text
                                                + "'");
                }
                sqlite3_bind_int64(st, index, *seconds);
            } else if (text.empty()) {
                sqlite3_bind_null(st, index); // Oracle stores '' as NULL; the repository refuses ''
            } else {
                // RAW columns hold upper-case hex.
                const bool raw = oradb::columnType(table, c.name) == oradb::OraType::Raw;
                const std::string stored = raw ? oradb::upperAscii(text) : text;
                sqlite3_bind_text(st, index, stored.data(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
            }
        } else {
            sqlite3_bind_null(st, index);
        }
    }
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("fixture: ") + sqlite3_errmsg(m_db) + " in: " + sql);
    return *this;
}

FixtureRepository& FixtureRepository::instance(long long dbid, int instanceNumber, const std::string& version,
                                               const std::string& startupTime, const std::string& parallel,
                                               const std::string& dbName, const std::string& instanceName,
                                               const std::string& hostName)
{
    return insert("STATS$DATABASE_INSTANCE", {{"DBID", dbid},
                                              {"INSTANCE_NUMBER", static_cast<long long>(instanceNumber)},
                                              {"STARTUP_TIME", startupTime},
                                              {"PARALLEL", parallel},
                                              {"VERSION", version},
                                              {"DB_NAME", dbName},
                                              {"INSTANCE_NAME", instanceName},
                                              {"HOST_NAME", hostName}});
}

FixtureRepository& FixtureRepository::snapshot(long long dbid, int instanceNumber, long long snapId,
                                               const std::string& snapTime, const std::string& startupTime,
                                               int snapLevel)
{
    return insert("STATS$SNAPSHOT", {{"SNAP_ID", snapId},
                                     {"DBID", dbid},
                                     {"INSTANCE_NUMBER", static_cast<long long>(instanceNumber)},
                                     {"SNAP_TIME", snapTime},
                                     {"STARTUP_TIME", startupTime},
                                     {"SNAP_LEVEL", static_cast<long long>(snapLevel)}});
}

std::shared_ptr<oradb::OraDatabase> FixtureRepository::open() const
{
    oradb::OraSession session;
    return session.OpenDatabase(m_tns, m_user + "/" + m_password, oradb::ORADB_DEFAULT);
}

std::string FixtureRepository::logonError() const
{
    try {
        open();
    } catch (const oradb::OraError& e) {
        return e.what();
    }
    return "";
}

} // namespace fixture

// What a repository file holds, against what this program writes into one.
//
// The statements trust the schema: the sections read STATS$ names as the
// tables the catalogue describes, and the translator's speed rewrites trust
// their keys (one row per key) and their rowid layout. A view or a virtual
// table under such a name runs whatever its author wrote, a table rebuilt
// without its key may hold a key twice, a retyped column compares and sorts
// by another affinity, a column with a collation or a generated column reads
// other values than those stored. So the whole schema is compared when the
// file is opened, with the one createRepositorySchema builds in memory
// (built once per process), by the engine's own description of it: pragma
// table_list, table_xinfo, index_list and index_xinfo, and the column
// metadata. Only the schema is read, never a row.

#include "RepositorySchema.h"
#include "OraText.h"
#include "RepositoryLocator.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <sqlite3.h>

namespace oradb {
namespace {

struct Column {
    std::string name, type, defaultValue, collation;
    bool notNull = false, hasDefault = false;
    int keyPosition = 0; // 1-based position in the primary key, 0 when not a key column
    int hidden = 0;      // 2 and 3: a generated column
    bool operator==(const Column&) const = default;
};

struct Table {
    std::string name;
    std::string sql;  // the statement that made it, as the file keeps it
    std::string kind; // "table", "view", "virtual", "shadow"
    bool withoutRowid = false;
    std::vector<Column> columns;
    // The primary key's index as the engine holds it: each column with its
    // order and collation ("" for a rowid table).
    std::string keyIndex;
};

struct Index {
    std::string name, table;
    std::string sql; // "" for an index the engine made for a constraint
};

struct Schema {
    std::map<std::string, Table> tables;   // by upper-case name
    std::map<std::string, Index> indexes;  // by upper-case name
    std::vector<std::string> views, triggers;
};

class Query {
public:
    Query(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            fail(sqlite3_errcode(db));
    }
    ~Query() { sqlite3_finalize(m_stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void bind(const std::string& text)
    {
        sqlite3_reset(m_stmt);
        sqlite3_bind_text(m_stmt, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    bool next()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail(rc);
        return false;
    }
    std::string text(int column) const
    {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
    }
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    int integer(int column) const { return sqlite3_column_int(m_stmt, column); }

private:
    [[noreturn]] void fail(int rc) const { throw SchemaReadError(rc, sqlite3_errmsg(m_db)); }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

bool startsWithNoCase(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

// The file's objects, by kind and name; the tables' columns are read
// apart, for the tables asked about only.
bool isStatisticsTable(const std::string& upperName)
{
    return upperName.starts_with("SQLITE_STAT");
}

// The schema table's rows: each object's type, name and statement, as the
// file keeps them. Nothing is compiled: reading them has the engine parse
// the statements (a cost that grows with their text, which
// repositorySchemaSizeFault bounds), never work out a view's columns.
Schema readRows(sqlite3* db)
{
    Schema s;
    Query objects(db, "SELECT type, name, tbl_name, sql FROM main.sqlite_schema");
    while (objects.next()) {
        // The engine goes by the statement, not by the type word, which an
        // edit of the schema may write in any case ("View"): its case is no
        // other kind.
        const std::string type = objects.text(0), name = objects.text(1), sql = objects.text(3);
        if (equalsNoCase(type, "table")) {
            // A virtual table's row is a table's too; its statement tells.
            s.tables[upperAscii(name)] = {name, sql, startsWithNoCase(sql, "CREATE TABLE") ? "table" : "virtual",
                                          false, {}, {}};
        } else if (equalsNoCase(type, "index")) {
            s.indexes[upperAscii(name)] = {name, objects.text(2), sql};
        } else if (equalsNoCase(type, "view")) {
            s.views.push_back(name);
        } else {
            s.triggers.push_back(name); // "trigger", or a row of no type the engine writes
        }
    }
    return s;
}

// The engine's own word on each table's kind (a row whose type says table
// may hold another statement) and its rowid layout. Only for a schema of
// tables and indexes: the engine works out a view's columns to list it,
// compiling its query, however long that takes.
void readKinds(sqlite3* db, Schema& s)
{
    Query list(db, "SELECT name, type, wr FROM pragma_table_list WHERE schema = 'main'");
    while (list.next()) {
        const auto it = s.tables.find(upperAscii(list.text(0)));
        if (it == s.tables.end())
            continue; // the schema table itself
        if (list.text(1) != "table")
            it->second.kind = list.text(1);
        it->second.withoutRowid = list.integer(2) != 0;
    }
}

Schema readObjects(sqlite3* db)
{
    Schema s = readRows(db);
    readKinds(db, s);
    return s;
}

// Columns and key of an ordinary table (a virtual table's module may not
// be loaded: its columns are never asked for).
class ColumnReader {
public:
    explicit ColumnReader(sqlite3* db)
        : m_db(db),
          m_columns(db, "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?1, 'main')"),
          m_key(db, "SELECT x.name, x.\"desc\", x.coll FROM pragma_index_list(?1, 'main') AS l,"
                    " pragma_index_xinfo(l.name, 'main') AS x WHERE l.origin = 'pk' AND x.key ORDER BY x.seqno")
    {
    }
    void read(Table& t)
    {
        m_columns.bind(t.name);
        while (m_columns.next()) {
            Column c;
            c.name = m_columns.text(0);
            c.type = m_columns.text(1);
            c.notNull = m_columns.integer(2) != 0;
            c.hasDefault = !m_columns.isNull(3);
            c.defaultValue = m_columns.text(3);
            c.keyPosition = m_columns.integer(4);
            c.hidden = m_columns.integer(5);
            const char* collation = nullptr;
            if (sqlite3_table_column_metadata(m_db, "main", t.name.c_str(), c.name.c_str(), nullptr, &collation,
                                              nullptr, nullptr, nullptr)
                == SQLITE_OK)
                c.collation = collation ? collation : "";
            t.columns.push_back(std::move(c));
        }
        m_key.bind(t.name);
        while (m_key.next())
            t.keyIndex += m_key.text(0) + (m_key.integer(1) ? " DESC " : " ") + m_key.text(2) + ";";
    }

private:
    sqlite3* m_db;
    Query m_columns, m_key;
};

// The schema this build writes (in the Enforced form), read back as a
// file's would be.
// What read(db) finds in an in-memory database holding the repository
// schema written in the given form.
template <typename Read>
auto readSchemaWritten(ColumnTypes types, Read&& read)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    struct Close {
        sqlite3* db;
        ~Close() { sqlite3_close_v2(db); }
    } close{db};
    if (rc != SQLITE_OK)
        throw SchemaReadError(SQLITE_NOMEM, "cannot build the repository schema in memory");
    createRepositorySchema(db, types);
    return read(db);
}

const Schema& writtenSchema()
{
    static const Schema schema = readSchemaWritten(ColumnTypes::Enforced, [](sqlite3* db) {
        Schema s = readObjects(db);
        // The statistics table is checked by its rows (statisticsFault).
        std::erase_if(s.tables, [](const auto& t) { return isStatisticsTable(t.first); });
        ColumnReader columns(db);
        for (auto& [upper, t] : s.tables)
            columns.read(t);
        return s;
    });
    return schema;
}

std::string keyText(const Table& t)
{
    std::vector<const Column*> key;
    for (const Column& c : t.columns)
        if (c.keyPosition > 0)
            key.push_back(&c);
    std::sort(key.begin(), key.end(), [](auto* a, auto* b) { return a->keyPosition < b->keyPosition; });
    std::string out;
    for (const Column* c : key)
        out += (out.empty() ? "" : ", ") + c->name;
    return "(" + out + ")";
}

const Column* findColumn(const Table& t, const std::string& name)
{
    const auto it = std::find_if(t.columns.begin(), t.columns.end(), [&](const Column& c) { return c.name == name; });
    return it == t.columns.end() ? nullptr : &*it;
}

std::optional<std::string> tableFault(const Table& want, const Table& have)
{
    for (const Column& w : want.columns)
        if (!findColumn(have, w.name))
            return "table " + want.name + " lacks its column " + w.name;
    for (const Column& h : have.columns)
        if (!findColumn(want, h.name))
            return "table " + want.name + " has a column " + h.name + " that the repository does not hold";
    const std::string wantKey = keyText(want), haveKey = keyText(have);
    if (wantKey != haveKey) {
        if (haveKey == "()")
            return "table " + want.name + " has no primary key; the repository keys it on " + wantKey;
        return "the primary key of " + want.name + " is " + haveKey + ", not " + (wantKey == "()" ? "none" : wantKey);
    }
    if (have.withoutRowid != want.withoutRowid)
        return "table " + want.name + (want.withoutRowid ? " has a rowid; the repository keeps it WITHOUT ROWID"
                                                         : " is WITHOUT ROWID; the repository keeps it with a rowid");
    for (std::size_t i = 0; i < want.columns.size(); ++i) {
        const Column& w = want.columns[i];
        const Column& h = *findColumn(have, w.name);
        const std::string column = "column " + want.name + "." + w.name;
        if (h.type != w.type)
            return column + " is declared " + (h.type.empty() ? "without a type" : h.type) + ", not " + w.type;
        if (h.hidden != w.hidden)
            return column + " is a generated column";
        if (h.collation != w.collation)
            return column + " compares by collation " + h.collation + ", not " + w.collation;
        if (h.hasDefault != w.hasDefault || h.defaultValue != w.defaultValue)
            return column + " has a default value the repository does not give it";
        if (h.notNull != w.notNull)
            return column + (w.notNull ? " may be NULL" : " is NOT NULL") + ", unlike the repository's";
        if (have.columns[i].name != w.name)
            return "table " + want.name + " holds its columns in another order";
    }
    if (have.keyIndex != want.keyIndex)
        return "the primary key of " + want.name + " orders or compares its columns otherwise";
    return std::nullopt;
}

// A file's statement as a refusal quotes it: whole when it is of a
// statement's length (the repository's longest are some 200 bytes), else
// its head, cut on a character's edge, and its length. The schema's text
// may run to hundreds of kilobytes (repositorySchemaSizeFault's bound).
std::string quotedStatement(const std::string& sql)
{
    constexpr std::size_t kWhole = 400, kHead = 200;
    if (sql.size() <= kWhole)
        return sql;
    std::size_t cut = kHead;
    while (cut > 0 && (static_cast<unsigned char>(sql[cut]) & 0xC0) == 0x80)
        --cut; // a UTF-8 continuation byte: the character starts before it
    return sql.substr(0, cut) + "... (a statement of " + std::to_string(sql.size()) + " bytes)";
}

std::optional<std::string> indexFault(const Schema& want, const Schema& have)
{
    for (const auto& [upper, w] : want.indexes) {
        const auto it = have.indexes.find(upper);
        if (it == have.indexes.end())
            return "index " + w.name + " of " + w.table + " is missing";
        const Index& h = it->second;
        if (h.sql != w.sql)
            return "index " + w.name + " of " + w.table + " is not the repository's ("
                 + (h.sql.empty() ? "made for a constraint" : quotedStatement(h.sql)) + ")";
    }
    for (const auto& [upper, h] : have.indexes)
        if (!want.indexes.contains(upper))
            return "the file holds an index " + h.name + " on " + h.table + " that the repository does not";
    return std::nullopt;
}

// The earlier forms whose statements are told apart character for
// character, with what each lacks, the last one first.
struct EarlierForm {
    ColumnTypes types;
    const char* lacks; // after "table T"
};
constexpr EarlierForm kEarlierForms[] = {
    {ColumnTypes::NoEmptyOrNulCheck,
     " lets '' into its text and RAW columns, where Oracle stores NULL, and a NUL into a RAW"},
    {ColumnTypes::NumberDateRange,
     " holds its NUMBER and DATE columns to Oracle's range but not every value to what its Oracle type holds"},
};

// Each table's statement as each earlier form wrote it, by upper-case name
// (one map a form, in kEarlierForms' order): built in memory the first time
// a file's statement is not the one written now.
const std::vector<std::map<std::string, std::string>>& earlierFormStatements()
{
    static const std::vector<std::map<std::string, std::string>> forms = [] {
        std::vector<std::map<std::string, std::string>> out;
        for (const EarlierForm& form : kEarlierForms)
            out.push_back(readSchemaWritten(form.types, [](sqlite3* db) {
                std::map<std::string, std::string> statements;
                for (auto& [upper, t] : readRows(db).tables)
                    statements[upper] = std::move(t.sql);
                return statements;
            }));
        return out;
    }();
    return forms;
}

// A table whose statement is not, character for character, the one written
// now: its columns and key are the repository's (checked before), its CHECKs
// not. The engine holds the rows to the checks of the statement that made
// the file, so only the statement written now promises values an Oracle
// column of each type holds.
std::optional<std::string> statementFault(const Schema& want, const Schema& have)
{
    for (const auto& [upper, w] : want.tables) {
        const std::string& sql = have.tables.at(upper).sql;
        if (sql == w.sql)
            continue;
        for (std::size_t k = 0; k < std::size(kEarlierForms); ++k) {
            const auto& form = earlierFormStatements()[k];
            if (const auto it = form.find(upper); it != form.end() && it->second == sql)
                return "table " + w.name + kEarlierForms[k].lacks + " (a file of an earlier form)";
        }
        if (sql.find(" < 1e126") == std::string::npos && w.sql.find(" < 1e126") != std::string::npos)
            return "table " + w.name
                 + (sql.find("CHECK (typeof(") == std::string::npos
                        ? " lets any value into its NUMBER and DATE columns (a file of an earlier form)"
                        : " holds its NUMBER and DATE columns to their types but not to Oracle's range (a file of an"
                          " earlier form)");
        return "table " + w.name + " is not made by the statement this program writes";
    }
    return std::nullopt;
}

// The planner's statistics must be exactly those createRepositorySchema
// writes (repositoryPlannerStatistics): the engine plans every statement by
// them, and figures of the file's own (ANALYZE of its rows, every one 1, or
// huge) would take the statements off the plans they are made for, to
// minutes a statement. The one statistics table, as ANALYZE makes it, and
// its few rows, compared as a set.
std::optional<std::string> statisticsFault(sqlite3* db, const Schema& have, const std::vector<std::string>& tables)
{
    static const std::string kPlans = "the plans this program's statements are made for";
    static const std::string kOthers =
        "the file's planner's statistics (sqlite_stat1) are not those this program writes: they take the engine off "
        + kPlans;
    if (tables.empty())
        return "the planner's statistics (sqlite_stat1) are missing: without them the engine leaves " + kPlans;
    for (const std::string& t : tables) {
        if (upperAscii(t) != "SQLITE_STAT1")
            return "the file holds the planner's statistics table " + t + ", which takes the engine off " + kPlans;
    }
    if (have.tables.at("SQLITE_STAT1").sql != "CREATE TABLE sqlite_stat1(tbl,idx,stat)")
        return kOthers;
    using Row = std::tuple<std::string, std::optional<std::string>, std::string>;
    std::vector<Row> want, rows;
    for (const PlannerStatistic& p : repositoryPlannerStatistics())
        want.emplace_back(p.table, p.index ? std::optional<std::string>(p.index) : std::nullopt, p.stat);
    Query read(db, "SELECT tbl, idx, stat, typeof(tbl) = 'text' AND typeof(idx) IN ('text', 'null')"
                   " AND typeof(stat) = 'text' FROM main.sqlite_stat1");
    while (read.next()) {
        if (rows.size() > want.size() || read.integer(3) == 0)
            return kOthers;
        rows.emplace_back(read.text(0), read.isNull(1) ? std::nullopt : std::optional<std::string>(read.text(1)),
                          read.text(2));
    }
    std::sort(want.begin(), want.end());
    std::sort(rows.begin(), rows.end());
    if (rows != want)
        return kOthers;
    return std::nullopt;
}

} // namespace

std::optional<std::string> repositorySchemaFault(sqlite3* db, RepositoryRemedy* remedy)
{
    if (remedy)
        *remedy = {};
    const Schema& want = writtenSchema();
    // Names and kinds first: a file of a million objects is refused for the
    // first one it should not hold, not after reading each one's columns.
    // Views and triggers from the schema table's rows, before anything
    // compiles them (a chain of views doubling at each link takes the
    // engine minutes to list, in one call no deadline interrupts).
    Schema have = readRows(db);
    if (!have.views.empty()) {
        const std::string& view = have.views.front();
        return want.tables.contains(upperAscii(view)) ? view + " is a view, not a table"
                                                      : "the file holds a view " + view;
    }
    if (!have.triggers.empty())
        return "the file holds a trigger " + have.triggers.front();
    readKinds(db, have);
    for (const auto& [upper, w] : want.tables) {
        const auto it = have.tables.find(upper);
        if (it == have.tables.end())
            return "table " + w.name + " is missing";
        if (it->second.kind != "table")
            return w.name + " is a " + it->second.kind + " table, not a table";
    }
    // The planner's statistics, as ANALYZE leaves them: told after the
    // schema's faults, which no dropped table mends.
    std::vector<std::string> statistics;
    for (const auto& [upper, h] : have.tables) {
        if (isStatisticsTable(upper) && h.kind == "table") {
            statistics.push_back(h.name);
            continue;
        }
        if (!want.tables.contains(upper))
            return "the file holds a " + (h.kind == "table" ? std::string() : h.kind + " ") + "table " + h.name
                 + " that the repository does not";
    }
    ColumnReader columns(db);
    for (const auto& [upper, w] : want.tables) {
        Table& h = have.tables.at(upper);
        columns.read(h);
        if (auto fault = tableFault(w, h))
            return fault;
    }
    // Every table holds the repository's columns and key: what is left, a
    // rewrite into the form written now mends.
    const auto mendable = [&](std::string reason, RepositoryRemedy::Kind kind) {
        if (remedy)
            *remedy = {kind};
        return std::optional<std::string>(std::move(reason));
    };
    if (auto fault = indexFault(want, have))
        return mendable(*fault, RepositoryRemedy::Rewrite);
    if (auto fault = statementFault(want, have))
        return mendable(*fault, RepositoryRemedy::Rewrite);
    if (auto fault = statisticsFault(db, have, statistics))
        return mendable(*fault, RepositoryRemedy::Rewrite);
    return std::nullopt;
}

std::optional<std::string> repositorySchemaSizeFault(sqlite3* db)
{
    const Schema& want = writtenSchema();
    // Ten times a repository's objects (and sqlite_stat1): the engine loads
    // that many in a few milliseconds, and a file of a few extra objects
    // still hears from the checks that follow which one is wrong (a virtual
    // table brings tables of its own).
    const std::size_t objects = want.tables.size() + want.indexes.size() + 1;
    const std::size_t limit = 10 * objects;
    // Four times the repository's statements: the engine parses that much
    // in a few milliseconds, where a view of megabytes takes it seconds
    // before a check can look at it.
    static const std::uint64_t ownText = [&] {
        std::uint64_t bytes = 0;
        for (const auto& [upper, t] : want.tables)
            bytes += t.name.size() + t.sql.size();
        for (const auto& [upper, i] : want.indexes)
            bytes += i.name.size() + i.sql.size();
        return bytes;
    }();
    const std::uint64_t textLimit = 4 * ownText;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return std::nullopt;
    const auto read = [&](unsigned char* out, int n, sqlite3_int64 at) {
        const int rc = file->pMethods->xRead(file, out, n, at);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
            throw SchemaReadError(rc, "cannot read the schema's pages");
    };
    const auto be16 = [](const unsigned char* p) { return static_cast<std::uint32_t>(p[0] << 8 | p[1]); };
    const auto be32 = [](const unsigned char* p) {
        return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16
             | static_cast<std::uint32_t>(p[2]) << 8 | p[3];
    };
    unsigned char header[100] = {};
    read(header, sizeof header, 0);
    const std::uint32_t pageSize = be16(header + 16) == 1 ? 65536u : be16(header + 16);
    sqlite3_int64 fileSize = 0;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || file->pMethods->xFileSize(file, &fileSize) != SQLITE_OK)
        return std::nullopt;
    const auto pages = static_cast<std::uint64_t>(fileSize) / pageSize;

    // The schema table is the b-tree rooted at page 1: its rows are the
    // cells of its leaf pages. Each page is read once at most (a cycle in a
    // damaged file ends the walk), and the walk stops past the bound.
    std::vector<unsigned char> page(pageSize);
    std::vector<std::uint32_t> pending{1};
    std::uint64_t rows = 0, visited = 0, text = 0;
    // A varint as the engine writes one; nothing past the page.
    const auto varint = [&](std::size_t& at, std::uint64_t& value) {
        value = 0;
        for (int k = 0; k < 9; ++k, ++at) {
            if (at >= pageSize)
                return false;
            const unsigned char b = page[at];
            if (k == 8) {
                value = value << 8 | b;
                ++at;
                return true;
            }
            value = value << 7 | (b & 0x7f);
            if (!(b & 0x80)) {
                ++at;
                return true;
            }
        }
        return false;
    };
    while (!pending.empty()) {
        const std::uint32_t number = pending.back();
        pending.pop_back();
        if (number < 1 || number > pages || ++visited > pages)
            return std::nullopt;
        read(page.data(), static_cast<int>(pageSize), static_cast<sqlite3_int64>(number - 1) * pageSize);
        const std::size_t at = number == 1 ? 100 : 0; // page 1 starts with the file's header
        const std::uint32_t cells = be16(&page[at + 3]);
        if (page[at] == 0x0D) { // a leaf: one row per cell
            rows += cells;
            if (rows > limit)
                return "the file holds more than " + std::to_string(limit)
                     + " tables, indexes, views and triggers (a repository holds " + std::to_string(objects) + ")";
            // Each cell starts with the size of its row (type, names and
            // statement), overflow pages included.
            if (at + 8 + 2 * static_cast<std::size_t>(cells) > pageSize)
                return std::nullopt;
            for (std::uint32_t k = 0; k < cells; ++k) {
                std::size_t cell = be16(&page[at + 8 + 2 * k]);
                std::uint64_t payload = 0;
                if (!varint(cell, payload))
                    return std::nullopt;
                text += payload;
            }
            if (text > textLimit)
                return "the file's schema holds more than " + std::to_string(textLimit)
                     + " bytes of statements (a repository's holds " + std::to_string(ownText) + ")";
        } else if (page[at] == 0x05) { // an interior page: a child per cell, and the right-most
            if (at + 12 + 2 * static_cast<std::size_t>(cells) > pageSize)
                return std::nullopt;
            pending.push_back(be32(&page[at + 8]));
            for (std::uint32_t k = 0; k < cells; ++k) {
                const std::uint32_t offset = be16(&page[at + 12 + 2 * k]);
                if (offset + 4 > pageSize)
                    return std::nullopt;
                pending.push_back(be32(&page[offset]));
            }
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string repositoryRemedyText(const RepositoryRemedy& remedy, const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    const std::string rewritten = stem + "-current" + (dot == std::string::npos || dot == 0 ? "" : fileName.substr(dot));
    const std::string rewrite = "\"sennavik-rewrite " + shellWord(fileName) + " " + shellWord(rewritten) + "\"";
    switch (remedy.kind) {
    case RepositoryRemedy::Rewrite:
        return "write it in the current form with " + rewrite + " in its folder, put " + rewritten
             + " in its place, then try again";
    case RepositoryRemedy::None:
        break;
    }
    return "";
}

} // namespace oradb

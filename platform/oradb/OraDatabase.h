#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OraError.h"

namespace oradb {

// Server types of a bind parameter, as the callers set them.
constexpr int ORATYPE_NUMBER = 2;
constexpr int ORATYPE_VARCHAR2 = 5;
// Parameter direction given to Parameters.Add.
constexpr int ORAPARM_INPUT = 1;
// Options of DbCreateDynaset: read-only + no cache + Oracle mode. Trailing
// blanks of character values are not kept (that would be option 2).
constexpr int ORADYN_DEFAULT_OPTIONS = 28;
// Option of OpenDatabase: Oracle mode.
constexpr int ORADB_DEFAULT = 1;

// One named input bind parameter.
class OraParameter {
public:
    explicit OraParameter(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    int serverType() const { return m_serverType; }
    void setServerType(int type) { m_serverType = type; }
    const std::string& value() const { return m_value; }
    void setValue(std::string value) { m_value = std::move(value); }

private:
    std::string m_name;
    int m_serverType = ORATYPE_VARCHAR2;
    std::string m_value = "0";
};

// The database's bind-parameter collection. Names are matched case-insensitively.
// Add of a name already present replaces it; operator() and Remove of a name
// that is absent throw OraError.
class OraParameters {
public:
    // The parameter added, valid until the next Add or Remove.
    OraParameter& Add(std::string_view name, int initialValue, int ioType);
    void Remove(std::string_view name);
    OraParameter& operator()(std::string_view name);
    const OraParameter* find(std::string_view name) const;
    // The same for a caller that keeps where it found the name last time:
    // looked at first, and updated when the name is found elsewhere.
    const OraParameter* find(std::string_view name, std::size_t& hint) const;
    int Count() const { return static_cast<int>(m_items.size()); }

private:
    // Searched from the last: names are removed in the reverse of the order
    // they were added in, mostly.
    std::vector<OraParameter>::iterator slot(std::string_view name);
    // In the order added. A statement binds a handful of names, and a series
    // adds, looks up and removes them thousands of times: a short list
    // compared without regard to ASCII case beats a tree of upper-cased keys.
    // A reference to a parameter holds until the next Add or Remove.
    std::vector<OraParameter> m_items;
};

// One column of the current row.
class OraField {
public:
    OraField(std::string name, std::optional<std::string> value)
        : m_name(std::move(name)), m_value(std::move(value)) {}
    bool isNull() const { return !m_value.has_value(); }
    // The value as text; throws OraError when it is NULL.
    const std::string& value() const;
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::optional<std::string> m_value;
};

// One row of a query read as a stream (OraDatabase::DbForEachRow), valid
// only during the call it is given to. A column is looked up by its alias
// once and then read by its index on every row.
class OraRow {
public:
    OraRow(const std::vector<std::string>& columns, const std::vector<std::optional<std::string>>& values)
        : m_columns(columns), m_values(values) {}
    // The index of a column by its alias, ignoring case; throws OraError
    // (OIP-04118) when there is no such column.
    std::size_t column(std::string_view alias) const;
    // The text of column `index`; throws OraError when it is NULL (or there
    // is no such column).
    const std::string& value(std::size_t index) const;
    // The index of a column by its alias, ignoring case, looked at first at
    // `likelyAt` (its place in the select list, mostly); npos when there is
    // no such column.
    std::size_t find(std::string_view alias, std::size_t likelyAt) const;
    // Column `index` (below size()) as read: its text, nullopt for NULL.
    const std::optional<std::string>& field(std::size_t index) const { return m_values[index]; }
    std::size_t size() const { return m_values.size(); }

private:
    const std::vector<std::string>& m_columns;
    const std::vector<std::optional<std::string>>& m_values;
};

// A read-only result set, positioned on its first row when created.
class OraDynaset {
public:
    OraDynaset(std::vector<std::string> columns,
               std::vector<std::vector<std::optional<std::string>>> rows);
    // The same with column names shared by every result of one prepared
    // statement.
    OraDynaset(std::shared_ptr<const std::vector<std::string>> columns,
               std::vector<std::vector<std::optional<std::string>>> rows);

    // "EOF" itself is a macro of the C library, hence the spelling.
    bool IsEOF() const { return m_pos >= m_rows.size(); }
    void MoveNext();
    long RecordCount() const { return static_cast<long>(m_rows.size()); }
    // The column of the current row by its alias, ignoring case. Throws OraError
    // when there is no current row or no such column.
    OraField Fields(std::string_view alias) const;
    // Fields(alias).value() without copying the field: the text of a column
    // of the current row; throws OraError as the two do (NULL included).
    const std::string& FieldValue(std::string_view alias) const;
    // The same for a caller that knows where the column most likely is (its
    // place in the select list): looked at first, searched for otherwise.
    const std::string& FieldValue(std::string_view alias, std::size_t likelyAt) const;
    // The column of the current row by its position in the select list (0-based),
    // for tools that print whole rows. Throws OraError as Fields does.
    OraField fieldAt(std::size_t index) const;
    // The current row; throws OraError (OIP-04108) when there is none.
    OraRow currentRow() const;
    void Close();
    const std::vector<std::string>& columnNames() const { return *m_columns; }

private:
    // The index of a column of the current row; throws as Fields does.
    std::size_t currentField(std::string_view alias) const;
    std::shared_ptr<const std::vector<std::string>> m_columns;
    std::vector<std::vector<std::optional<std::string>>> m_rows;
    std::size_t m_pos = 0;
    bool m_closed = false;
};

using RowConsumer = std::function<void(const OraRow&)>;

// What a driver does behind an open database.
class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<OraDynaset> query(std::string_view sql, const OraParameters& params) = 0;
    // The rows of a query handed over one at a time; a driver that can read
    // them as they come holds none of them. This one reads them all first.
    virtual void forEachRow(std::string_view sql, const OraParameters& params, const RowConsumer& each);
    // One read transaction over the queries between the two calls, for a
    // driver that pays a setup per query without one. Neither may throw: a
    // driver that cannot open one runs each query on its own, as without.
    virtual void beginRead() noexcept {}
    virtual void endRead() noexcept {}
    // The look at a read's end, before endRead lets it go: throws OraError
    // when the rows read since it began cannot be trusted (the local file
    // changed under them). Nothing for a driver with no file to look at.
    virtual void checkRead() {}
    // Names what the session is doing for the server's own views (a live
    // database's V$SESSION.ACTION); nothing for a local file. Never throws.
    virtual void setAction(std::string_view /*action*/) noexcept {}
};

// An open database: its parameter collection and its queries.
class OraDatabase {
public:
    explicit OraDatabase(std::unique_ptr<Backend> backend);
    ~OraDatabase();
    OraParameters& Parameters() { return m_params; }
    // Runs a query with the collection's parameters bound by name. Throws OraError.
    std::unique_ptr<OraDynaset> DbCreateDynaset(std::string_view sql, int options);
    // Runs a query and hands its rows to `each` in order, as they are read,
    // for a result too long to be held whole as texts. Throws OraError, and
    // whatever `each` throws (the rest of the rows are not read).
    void DbForEachRow(std::string_view sql, const RowConsumer& each);

    // One read transaction over many queries; nests by counting, the
    // outermost pair opens and ends it. Use ReadScope rather than these.
    void beginRead() noexcept;
    void endRead() noexcept;
    // The look at the end of the read transaction held, at every scope's
    // end (ReadScope::end), before the rows it read are used. Throws
    // OraError; nothing when no read is held.
    void checkRead();
    int readDepth() const { return m_readDepth; }
    // What the user is having drawn (a section's name), shown to the DBA
    // beside the session on a live database. Never throws.
    void setAction(std::string_view action) noexcept { m_backend->setAction(action); }
    // Where the error log says its statements ran ("'NAME' as USER"), for a
    // driver whose errors do not say it themselves (a local repository's):
    // a statement's OraError then carries "statement on NAME…" as its
    // context, a read's end (checkRead) "read on NAME…". Nothing is added
    // while it is unset.
    void setLogWhere(std::string where)
    {
        m_where = std::move(where);
        m_named = m_where;
    }
    // The same name for a driver whose errors say where themselves (the
    // Oracle client's): only logWhere gives it.
    void setFailureWhere(std::string where) { m_named = std::move(where); }
    // Where the statements run, for a failure that did not come through a
    // statement's call (a getter finding no row, a NULL read as text), which
    // its owner logs with it (oradb::logFailure): empty while unset.
    const std::string& logWhere() const { return m_named; }

private:
    std::unique_ptr<Backend> m_backend;
    OraParameters m_params;
    int m_readDepth = 0;
    std::string m_where;
    std::string m_named;
};

// Holds one read transaction on a database while it lives, so that the many
// statements of one user action (a series over every interval, a grid's
// getters) read one consistent state of the file and pay the driver's
// per-transaction setup once. Scopes nest; an exception leaving the scope
// ends it like a normal exit. A null database is no database: nothing held.
//
// The destructor cannot report that what was read cannot be trusted (the
// local file changed during the read): a holder that uses the rows read
// calls end() before it does, which looks and throws OraError so.
class ReadScope {
public:
    explicit ReadScope(std::shared_ptr<OraDatabase> database) : m_database(std::move(database))
    {
        if (m_database)
            m_database->beginRead();
    }
    ~ReadScope()
    {
        if (m_database)
            m_database->endRead();
    }
    // Ends the scope, having looked at the read (OraDatabase::checkRead):
    // throws OraError when its rows cannot be trusted. The scope is ended
    // either way; the destructor then does nothing.
    void end()
    {
        const std::shared_ptr<OraDatabase> database = std::exchange(m_database, nullptr);
        if (!database)
            return;
        try {
            database->checkRead();
        } catch (...) {
            database->endRead();
            throw;
        }
        database->endRead();
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    std::shared_ptr<OraDatabase> m_database;
};

// The session: opens databases. The driver is chosen by the TNS name.
class OraSession {
public:
    // connectText is "user/password", split at the first "/". Throws OraError
    // (ORA-01017 for a wrong user or password or a repository without an
    // account, ORA-12154 for an unknown name or one that is a path, ORA-01122
    // for a file that is no readable repository).
    std::shared_ptr<OraDatabase> OpenDatabase(const std::string& tnsName,
                                              const std::string& connectText, int options);
};

} // namespace oradb

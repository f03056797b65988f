/*
 * Implements the in-memory side of the database layer: a case-insensitive list of bind parameters,
 * a cursor over rows already held in memory (OraDynaset) with field and row views, and
 * OraDatabase, which passes each statement and its current parameters to a Backend and tags the
 * errors it rethrows with the logon description. Read scopes nest through a counter, so only the
 * outermost begin and end reach the backend. OraSession::OpenDatabase picks the backend: a
 * repository file found under the name, otherwise the Oracle client, and it widens a
 * missing-client error with the folders it searched.
 */
#include "OraDatabase.h"
#include "OraText.h"

#include <algorithm>
#include <cctype>

#include "LocalDriver.h"
#include "OciDriver.h"
#include "RepositoryLocator.h"

namespace oradb {
// Scans from the back, so when a name appears more than once, the entry appended last is the one
// found; end() means there is no match.
std::vector<OraParameter>::iterator OraParameters::slot(std::string_view name)
{
    for (auto it = m_items.end(); it != m_items.begin();)
        if (equalsNoCase((--it)->name(), name))
            return it;
    return m_items.end();
}

OraParameter& OraParameters::Add(std::string_view name, int initialValue, int ioType)
{
    // Any other ioType throws before the list is touched.
    if (ioType != ORAPARM_INPUT)
        throw OraError(0, "OIP-04127: only input parameters are supported");
    // A name already present is replaced, so that what a failed bind left
    // behind never reaches the next statement.
    const auto it = slot(name);
    // A replaced entry keeps its place in the list, so adding the same name twice never leaves two
    // entries.
    OraParameter& p = it != m_items.end() ? (*it = OraParameter(std::string(name))) : m_items.emplace_back(std::string(name));
    // The value is stored as decimal text, so 42 becomes "42".
    p.setValue(std::to_string(initialValue));
    return p;
}

void OraParameters::Remove(std::string_view name)
{
    const auto it = slot(name);
    // Removing an unknown name throws rather than being ignored.
    if (it == m_items.end())
        throw OraError(0, "OIP-04119: parameter not found: " + std::string(name));
    m_items.erase(it);
}

OraParameter& OraParameters::operator()(std::string_view name)
{
    const auto it = slot(name);
    if (it == m_items.end())
        throw OraError(0, "OIP-04119: parameter not found: " + std::string(name));
    return *it;
}

const OraParameter* OraParameters::find(std::string_view name) const
{
    std::size_t from = 0;
    return find(name, from);
}

const OraParameter* OraParameters::find(std::string_view name, std::size_t& hint) const
{
    // The hinted index costs a single comparison; callers that look names up in the same order as
    // last time hit it every time.
    if (hint < m_items.size() && equalsNoCase(m_items[hint].name(), name))
        return &m_items[hint];
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (equalsNoCase(m_items[i].name(), name)) {
            // The hint is updated only on a hit; when nothing matches, it keeps its old value and
            // nullptr is returned.
            hint = i;
            return &m_items[i];
        }
    return nullptr;
}

const std::string& OraField::value() const
{
    // A SQL NULL is held as an empty optional, and reading it throws with the field's name instead
    // of returning empty text.
    if (!m_value)
        throw OraError(0, "Invalid use of Null: " + m_name);
    return *m_value;
}

OraDynaset::OraDynaset(std::vector<std::string> columns,
                       std::vector<std::vector<std::optional<std::string>>> rows)
    : OraDynaset(std::make_shared<const std::vector<std::string>>(std::move(columns)), std::move(rows))
{
}

OraDynaset::OraDynaset(std::shared_ptr<const std::vector<std::string>> columns,
                       std::vector<std::vector<std::optional<std::string>>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

void OraDynaset::MoveNext()
{
    // The position stops at the row count, one past the last row, so calling this again at the end
    // does nothing.
    if (m_pos < m_rows.size())
        ++m_pos;
}

namespace {

// The column of that alias, ignoring case, looked at first at `likelyAt`
// (its place in the select list, mostly); npos when there is none.
std::size_t findColumn(const std::vector<std::string>& columns, std::string_view alias, std::size_t likelyAt = 0)
{
    if (likelyAt < columns.size() && equalsNoCase(columns[likelyAt], alias))
        return likelyAt;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (equalsNoCase(columns[c], alias))
            return c;
    return std::string_view::npos;
}

std::size_t columnIndex(const std::vector<std::string>& columns, std::string_view alias)
{
    const std::size_t c = findColumn(columns, alias);
    if (c == std::string_view::npos)
        throw OraError(0, "OIP-04118: field not found: " + std::string(alias));
    return c;
}

const std::string& textOf(const std::vector<std::string>& columns, const std::optional<std::string>& value,
                          std::size_t c)
{
    if (!value)
        throw OraError(0, "Invalid use of Null: " + columns[c]);
    return *value;
}

} // namespace

std::size_t OraRow::column(std::string_view alias) const
{
    return columnIndex(m_columns, alias);
}

const std::string& OraRow::value(std::size_t index) const
{
    // Out-of-range indexes throw here before textOf indexes the column names.
    if (index >= m_values.size())
        throw OraError(0, "OIP-04118: field not found: " + std::to_string(index));
    return textOf(m_columns, m_values[index], index);
}

std::size_t OraRow::find(std::string_view alias, std::size_t likelyAt) const
{
    return findColumn(m_columns, alias, likelyAt);
}

std::size_t OraDynaset::currentField(std::string_view alias) const
{
    // The column is resolved first, so an unknown alias reports "field not found" even when there
    // is no current record.
    const std::size_t c = columnIndex(*m_columns, alias);
    if (m_closed || IsEOF())
        throw OraError(0, "OIP-04108: no current record");
    return c;
}

OraField OraDynaset::Fields(std::string_view alias) const
{
    const std::size_t c = currentField(alias);
    return OraField((*m_columns)[c], m_rows[m_pos][c]);
}

const std::string& OraDynaset::FieldValue(std::string_view alias) const
{
    const std::size_t c = currentField(alias);
    return textOf(*m_columns, m_rows[m_pos][c], c);
}

const std::string& OraDynaset::FieldValue(std::string_view alias, std::size_t likelyAt) const
{
    const std::vector<std::string>& columns = *m_columns;
    // Fast path: only the hinted column is compared, and on any miss the full lookup runs and
    // raises the usual errors.
    if (likelyAt < columns.size() && !m_closed && !IsEOF() && equalsNoCase(columns[likelyAt], alias))
        return textOf(columns, m_rows[m_pos][likelyAt], likelyAt);
    return FieldValue(alias);
}

OraField OraDynaset::fieldAt(std::size_t index) const
{
    if (index >= m_columns->size())
        throw OraError(0, "OIP-04118: field not found: " + std::to_string(index));
    if (m_closed || IsEOF())
        throw OraError(0, "OIP-04108: no current record");
    return OraField((*m_columns)[index], m_rows[m_pos][index]);
}

OraRow OraDynaset::currentRow() const
{
    if (m_closed || IsEOF())
        throw OraError(0, "OIP-04108: no current record");
    return OraRow(*m_columns, m_rows[m_pos]);
}

void OraDynaset::Close()
{
    m_closed = true;
    // Moving the position to the end makes every later read fail with "no current record"; the
    // rows themselves are kept.
    m_pos = m_rows.size();
}

OraDatabase::OraDatabase(std::unique_ptr<Backend> backend) : m_backend(std::move(backend)) {}

OraDatabase::~OraDatabase() = default;

std::unique_ptr<OraDynaset> OraDatabase::DbCreateDynaset(std::string_view sql, int /*options*/)
{
    try {
        return m_backend->query(sql, m_params);
    } catch (OraError& e) {
        // Context is added only when a description was set; the original exception is rethrown
        // with its type intact.
        if (!m_where.empty())
            e.addContext("statement on " + m_where);
        throw;
    }
}

void Backend::forEachRow(std::string_view sql, const OraParameters& params, const RowConsumer& each)
{
    // This version reads the whole result through query() first, then hands the consumer one
    // current row after another.
    const auto rows = query(sql, params);
    for (; !rows->IsEOF(); rows->MoveNext())
        each(rows->currentRow());
}

void OraDatabase::DbForEachRow(std::string_view sql, const RowConsumer& each)
{
    // With no description to add, the exception needs no sorting.
    if (m_where.empty()) {
        m_backend->forEachRow(sql, m_params, each);
        return;
    }
    // What the caller's consumer throws is its own, not the statement's (as
    // a driver that reads every row first never sees it).
    bool consuming = false;
    try {
        // The flag is true only while the consumer runs. If the consumer throws, the flag stays
        // true and its error passes through untagged, while a fetch failure between rows finds it
        // false and is tagged.
        m_backend->forEachRow(sql, m_params, [&](const OraRow& row) {
            consuming = true;
            each(row);
            consuming = false;
        });
    } catch (OraError& e) {
        if (!consuming)
            e.addContext("statement on " + m_where);
        throw;
    }
}

void OraDatabase::beginRead() noexcept
{
    // The post-increment means only the step from 0 to 1 opens a read on the backend.
    if (m_readDepth++ == 0)
        m_backend->beginRead();
}

void OraDatabase::endRead() noexcept
{
    // An endRead with no matching beginRead is ignored, so the depth never wraps below zero.
    if (m_readDepth == 0)
        return;
    if (--m_readDepth == 0)
        m_backend->endRead();
}

void OraDatabase::checkRead()
{
    // With no read scope open there is nothing to check.
    if (m_readDepth == 0)
        return;
    try {
        m_backend->checkRead();
    } catch (OraError& e) {
        if (!m_where.empty())
            e.addContext("read on " + m_where);
        throw;
    }
}

std::shared_ptr<OraDatabase> OraSession::OpenDatabase(const std::string& tnsName, const std::string& connectText,
                                                     int /*options*/)
{
    // Only the first slash splits: "scott/tiger" gives user "scott" and password "tiger", "u/a/b"
    // gives password "a/b", and text with no slash is all user with an empty password.
    const auto slash = connectText.find('/');
    const std::string user = connectText.substr(0, slash);
    const std::string password = slash == std::string::npos ? std::string() : connectText.substr(slash + 1);
    // A local repository file of the name wins; any other name goes to the
    // Oracle client. The caller logs why a logon failed (the windows show
    // only their own messages), so the error says everything: where no
    // repository file was found, when no client could be loaded either.
    const auto file = findRepository(tnsName);
    if (file) {
        // The error log names the repository and user as the Oracle
        // client's errors name theirs (never the password).
        const std::string where = "'" + tnsName + "' as " + user;
        try {
            auto db = openLocalRepository(*file, user, password);
            db->setLogWhere(where);
            return db;
        } catch (OraError& e) {
            e.addContext("logon to " + where);
            throw;
        }
    }
    try {
        auto db = openOracleClient(tnsName, user, password);
        db->setFailureWhere("'" + tnsName + "' as " + user);
        return db;
    } catch (const OciClientUnavailable& e) {
        std::string reason = e.reason() + "\n  '" + tnsName + "' is no local repository either (looked in:";
        for (const auto& folder : repositoryFolders())
            reason += " " + folder.string();
        // A new exception of the same type is thrown, carrying the client search and the
        // repository folders tried, so the caller's log shows both.
        throw OciClientUnavailable(reason + ")");
    }
}

} // namespace oradb

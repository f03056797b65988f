/*
 * Runs one ranking statement for each snapshot pair and keeps the fetched fields as text rows.
 * Initialize stores the database, the snapshot information and the version, and clears the rows.
 * Each readPair binds B1 to B5 from the pair's start dbid, instance number, start and end snap ids
 * and the key, then fetches and removes the binds. Rows accumulate across readPair calls until the
 * next Initialize, and value reads them back. Failures are logged through failure under the
 * getter's name.
 */
#include "StatementRows.h"

#include <stdexcept>

#include "session/ActionRead.h"
#include "session/ErrorBox.h"
#include "session/clsSnapId.h"

namespace section {
namespace {

constexpr const char* kBinds[] = {"B1", "B2", "B3", "B4", "B5"};

} // namespace

// oldHashSql serves versions 11 and 10; hashSql serves version 9.
StatementRows::StatementRows(std::string_view className, std::string_view getter, std::string oldHashSql,
                             std::string hashSql, std::vector<std::string> fields)
    : m_class(className), m_getter(getter), m_oldHashSql(std::move(oldHashSql)), m_hashSql(std::move(hashSql)),
      m_fields(std::move(fields))
{
}

void StatementRows::Initialize(std::shared_ptr<oradb::OraDatabase> database, const clsSnapId& snapId,
                               const std::string& version)
{
    m_database = std::move(database);
    // Only the address is kept, so the clsSnapId must outlive later calls.
    m_snapId = &snapId;
    m_version = version;
    m_rows.clear();
}

bool StatementRows::setBAIND_VALUE(const std::string& b1, const std::string& b2, const std::string& b3,
                                   const std::string& b4, const std::string& b5)
{
    try {
        if (!m_database)
            throw std::logic_error("not initialised");
        oradb::OraParameters& p = m_database->Parameters();
        // All five names are added, then typed as numbers, then given their string values, in that
        // order.
        for (const char* n : kBinds)
            p.Add(n, 0, oradb::ORAPARM_INPUT);
        for (const char* n : kBinds)
            p(n).setServerType(oradb::ORATYPE_NUMBER);
        const std::string* values[] = {&b1, &b2, &b3, &b4, &b5};
        for (std::size_t i = 0; i < 5; ++i)
            p(kBinds[i]).setValue(*values[i]);
        return true;
    } catch (...) {
        failure("setBAIND_VALUE");
        return false;
    }
}

bool StatementRows::unsetBAIND_VALUE()
{
    try {
        if (!m_database)
            throw std::logic_error("not initialised");
        for (const char* n : kBinds)
            m_database->Parameters().Remove(n);
        return true;
    } catch (...) {
        failure("unsetBAIND_VALUE");
        return false;
    }
}

// A pair whose status is DB RESTART is not queried. A pair that adds no rows gets one row of empty
// strings, so every pair adds at least one row. Each fetched record becomes a row with m_fields in
// order.
bool StatementRows::fetchRows(int pair)
{
    std::unique_ptr<oradb::OraDynaset> rs;
    try {
        if (!m_snapId)
            throw std::logic_error("not initialised");
        const std::size_t before = m_rows.size();
        if (m_snapId->REPORT_STATUS(pair) != "DB RESTART") {
            // Any other version string throws, which takes the failure path below.
            const std::string* sql = m_version == "11" || m_version == "10" ? &m_oldHashSql
                                     : m_version == "9"                     ? &m_hashSql
                                                                            : nullptr;
            if (!sql)
                throw std::logic_error("no statement for the version");
            rs = m_database->DbCreateDynaset(*sql, oradb::ORADYN_DEFAULT_OPTIONS);
            while (!rs->IsEOF()) {
                std::vector<std::string>& row = m_rows.emplace_back(m_fields.size());
                for (std::size_t f = 0; f < m_fields.size(); ++f)
                    row[f] = rs->Fields(m_fields[f]).value();
                rs->MoveNext();
            }
            rs->Close();
            rs.reset();
        }
        if (m_rows.size() == before)
            m_rows.emplace_back(m_fields.size());
        return true;
    } catch (...) {
        // On failure the open recordset is closed and the binds are removed before logging.
        if (rs)
            rs->Close();
        rs.reset();
        unsetBAIND_VALUE();
        failure(m_getter);
        return false;
    }
}

bool StatementRows::readPair(int pair, const std::string& key)
{
    if (!m_snapId) {
        failure(m_getter);
        return false;
    }
    ActionRead read(m_database);
    const clsSnapId& s = *m_snapId;
    if (!setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair), s.END_SNAP_ID(pair),
                        key))
        return false;
    if (!fetchRows(pair))
        return false;
    unsetBAIND_VALUE();
    return endReadOrShowBox(read.scope(), m_class, m_getter);
}

// at() throws for a row or field out of range, and the row is looked up before the status check. A
// DB RESTART pair reads as an empty string.
std::string StatementRows::value(int row, int pair, int field) const
{
    const std::string& v = m_rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(field));
    if (m_snapId->REPORT_STATUS(pair) == "DB RESTART")
        return {};
    return v;
}

void StatementRows::failure(std::string_view member) const
{
    logFailureAndShowBox(m_class, member, m_database.get());
}

} // namespace section
